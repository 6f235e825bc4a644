// A person buys a pack in the real window: the front end runs on app settings that point at a
// dev server of the test's own, real SDL mouse events (pushed onto SDL's queue, read by the
// front end's own event loop) open the shop, pick the 1000-gem pack and PayPal (or the card:
// the six fields clicked and typed with SDL text and key events, then Pay), the payment
// page is paid, and the gems are in the save and in the top bar. Once through the WebKitGTK
// page under an X server the test starts (skipped, with the reason, without either), once
// through the system-browser path, paid outside the game and asked about when the player
// comes back. A watchdog closes the window once the person gets nowhere for a while, so
// nothing can hang a run.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "../store/DevServerProcess.h"
#include "../webkit/XvfbProcess.h"
#include "app/GameSession.h"
#include "app/desktop/Window.h"
#include "app/window/GameSeams.h"
#include "engine/codec/Record.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/services/DesktopWebView.h"
#include "engine/services/Http.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/foundation/KeySave.h"
#include "game/state/GameControl.h"
#include "store/common/OrderLedger.h"
#include "store/ui/DepositInfoUI.h"
#include "store/ui/WebViewCanvas.h"

namespace {
using namespace storetest;
using engine::Vec2;

enum class Page { WebKit, SystemBrowser };

// A browser outside the game: the page only gets an address, and the game cannot see where
// it goes from there.
class OutsideBrowserFactory : public engine::WebViewFactory {
 public:
  std::unique_ptr<engine::WebView> Create(engine::GameObject&) override {
    auto view = std::make_unique<engine::FakeWebView>();
    view->external = true;
    last = view.get();
    return view;
  }
  engine::FakeWebView* last = nullptr;
};

// One X server for the whole process, stopped at its exit: GTK stays on the display it
// opened first.
Xvfb* SharedXvfb(std::string& why) {
  static std::string reason;
  static Xvfb x;
  static const bool started = x.Start(reason);
  why = reason;
  return started ? &x : nullptr;
}

// Where a point of a laid-out widget is (fx, fy: fractions of its rect from the bottom left),
// in window points (top-left origin) as SDL counts them.
std::optional<SDL_Point> WindowPoint(engine::World& world, const char* path, float fx, float fy) {
  auto* go = world.Find(path);
  if (!go || !go->activeInHierarchy() || !go->transform().rect) return std::nullopt;
  auto& t = go->transform();
  const auto& r = *t.rect;
  engine::Vec3 c = t.TransformPoint({(fx - r.pivot.x) * r.size.x, (fy - r.pivot.y) * r.size.y, 0});
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  if (dw <= 0 || dh <= 0) return std::nullopt;
  float sx = static_cast<float>(ww) / static_cast<float>(dw);
  float sy = static_cast<float>(wh) / static_cast<float>(dh);
  return SDL_Point{static_cast<int>(c.x * sx),
                   static_cast<int>((static_cast<float>(dh) - c.y) * sy)};
}

void PushMouse(Uint32 type, SDL_Point at) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = at.x;
  e.button.y = at.y;
  SDL_PushEvent(&e);
}

// One typed character, as SDL reports text from the keyboard.
void PushText(char c) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  e.text.text[0] = c;
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
}

void PushFocus(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  e.window.event = event;
  SDL_PushEvent(&e);
}

bool Interactable(engine::World& world, const char* path) {
  auto* go = world.Find(path);
  auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
  return b && go->activeInHierarchy() && b->interactable;
}

std::string LabelText(engine::World& world, const char* path) {
  auto* go = world.Find(path);
  auto* l = go ? go->GetComponent<engine::Label>() : nullptr;
  return l ? l->text : "";
}

constexpr const char* kPrice = "StoreCanvas/DepositInfoUI/No_Main/Info/Amount/Value";
constexpr const char* kCardFields = "StoreCanvas/CreditCardUI/No_Main/ScrollView/Viewport/Content/";

// What the person types into the card form, field by field ('\b' is the Backspace key: a
// typo put right), and what each field then shows.
struct CardEntry {
  const char *field, *keys, *shows;
};
const CardEntry kCardEntries[] = {
    {"InputField_Number", "4111111111111111", "4111 1111 1111 1111 "},
    {"InputField_Date", "1239", "12/39"},
    {"InputField_CVC", "7391", "7391"},
    {"InputField_First", "Ada", "Ada"},
    {"InputField_Last", "Lovelacx\be", "Lovelace"},
    {"InputField_Email", "Ada@Example.com", "ada@example.com"},
};

std::string FieldText(engine::World& world, const std::string& path) {
  auto* go = world.Find(path);
  auto* f = go ? go->GetComponent<engine::InputField>() : nullptr;
  return f ? f->text() : "<no field>";
}

enum class Channel { PayPal, Card };

// The person's part, one step at a time: each waits for what the screen shows, then acts.
struct Person {
  Page page = Page::WebKit;
  Channel channel = Channel::PayPal;
  // The card form: the field being filled, the next key of it, and whether it has the focus.
  std::size_t field = 0, key = 0;
  bool focused = false;
  int settling = 0;
  OutsideBrowserFactory* outside = nullptr;
  std::string caFile;
  int step = 0, releaseAt = -1;
  SDL_Point pressed{};
  std::string failure;
  bool done = false;
  int creditedFrame = -1;
  // Bumped by every action and every step reached; the watchdog reads it from its thread.
  std::atomic<int> progress{0};

  void Quit() {
    done = true;
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
  }

  bool Click(engine::World& world, const char* path, int frame, float fx = 0.5f) {
    if (!Interactable(world, path)) return false;
    return Press(world, path, frame, fx);
  }
  // A mouse press and release on what is at path, a button or not.
  bool Press(engine::World& world, const char* path, int frame, float fx = 0.5f) {
    auto at = WindowPoint(world, path, fx, 0.5f);
    if (!at) return false;
    ++progress;
    PushMouse(SDL_MOUSEBUTTONDOWN, *at);
    pressed = *at;
    releaseAt = frame + 1;
    return true;
  }

  // Pays the order as its page would: the dev server's Pay form.
  bool PayOutside(const std::string& url) {
    engine::CurlHttpClient http(engine::CurlHttpOptions{caFile});
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpRequestSpec::Post;
    spec.url = url + "/confirm";
    spec.form = std::vector<engine::FormField>{};
    int status = 0;
    bool finished = false;
    http.Send(spec, [&](const engine::HttpResult& r) {
      status = r.status;
      finished = true;
    });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!finished && std::chrono::steady_clock::now() < until) {
      http.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return finished && (status == 303 || status == 200);
  }

  // One action a frame: a click on the next field, then its keys one by one; once all six
  // show what was typed, Pay.
  void FillCard(engine::World& world, int frame) {
    if (field == std::size(kCardEntries)) {
      // The last keys reach the fields a frame or two later.
      for (const auto& e : kCardEntries) {
        std::string shows = FieldText(world, std::string(kCardFields) + e.field);
        if (shows == e.shows) continue;
        if (++settling > 30) {
          failure = std::string(e.field) + " shows \"" + shows + "\", not \"" + e.shows + "\"";
          Quit();
        }
        return;
      }
      if (Click(world, "StoreCanvas/CreditCardUI/No_Main/OnConfirm", frame)) step = 11;
      return;
    }
    const CardEntry& e = kCardEntries[field];
    if (!focused) {
      focused = Press(world, (std::string(kCardFields) + e.field).c_str(), frame);
      return;
    }
    const char c = e.keys[key++];
    ++progress;
    if (c == '\b') {
      PushKey(SDLK_BACKSPACE);
    } else {
      PushText(c);
    }
    if (e.keys[key] == '\0') {
      ++field;
      key = 0;
      focused = false;
    }
  }

  // Requests the game has sent whose answer it has not handled yet.
  static std::size_t RequestsOut(engine::World& world) {
    auto* http = dynamic_cast<engine::CurlHttpClient*>(world.services().http);
    return http ? http->Pending() : 0;
  }

  void Frame(engine::World& world, int frame) {
    const int stepBefore = step;
    Act(world, frame);
    if (step != stepBefore) ++progress;
  }

  void Act(engine::World& world, int frame) {
    if (frame == releaseAt) {
      PushMouse(SDL_MOUSEBUTTONUP, pressed);
      return;
    }
    if (frame < releaseAt + 2 || done) return;
    auto* canvas = WebViewCanvas::Instance();
    switch (step) {
      case 0:
        if (Click(world, "Canvas/PanelButtonMenu/Shop", frame)) ++step;
        break;
      case 1:
        if (Click(world, "Canvas/PanelShop/Items/ShopItem104", frame)) ++step;
        break;
      case 2:
        // A press on the part of another pack that shows beside the deposit panel.
        if (LabelText(world, kPrice) == "$100" &&
            Click(world, "Canvas/PanelShop/Items/ShopItem1", frame, 0.1f))
          ++step;
        break;
      case 3:
        if (LabelText(world, kPrice) != "$100") {
          failure = "a press went through the deposit panel to the pack behind it: " +
                    LabelText(world, kPrice);
          Quit();
          break;
        }
        if (channel == Channel::Card) {
          if (Click(world, "StoreCanvas/DepositInfoUI/No_Main/Info/Channels/credit_card", frame))
            step = 10;
        } else if (Click(world, "StoreCanvas/DepositInfoUI/No_Main/Info/Channels/paypal", frame)) {
          ++step;
        }
        break;
      case 10:
        FillCard(world, frame);
        break;
      case 11:
        // The form forgets the card once the launch is out.
        if (FieldText(world, std::string(kCardFields) + "InputField_Number") != "" ||
            FieldText(world, std::string(kCardFields) + "InputField_CVC") != "") {
          failure = "the card form kept the card after Pay";
          Quit();
          break;
        }
        step = 4;
        break;
      case 4:
        if (page == Page::WebKit) {
          if (!canvas || !canvas->webView() ||
              canvas->currPageFinishedUrl.find("/pay/PC") == std::string::npos)
            break;
          // The page's own window takes the focus, as a window manager gives it; the person
          // presses Pay in it.
          PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
          canvas->webView()->EvaluateJavaScript("document.querySelector('form').submit();",
                                                nullptr);
        } else {
          if (!outside || !outside->last || outside->last->Url().empty()) break;
          // The browser comes to the front, the person pays there and comes back.
          PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
          if (!PayOutside(outside->last->Url())) failure = "the outside payment failed";
          PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        ++step;
        break;
      case 5:
        if (LabelText(world, "Canvas/TopBar/txtGem") != "1000") break;
        creditedFrame = frame;
        if (page == Page::WebKit) PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
        ++step;
        break;
      default:
        // Until every answer still out has come and been handled: a late one must credit
        // nothing more (the checks below). The game's requests are counted, not waited for
        // by a number of frames, which a slow machine takes long to draw.
        if (RequestsOut(world) == 0 && frame > creditedFrame + 10) Quit();
        break;
    }
  }
};

class WindowPurchase : public ::testing::TestWithParam<Page> {
 protected:
  // Buys the 1000-gem pack in the window on this page kind and channel, and checks the gems
  // in the top bar and the save.
  void Buy(Channel channel);
};

TEST_P(WindowPurchase, APackIsBoughtWithTheMouseAndItsGemsShowInTheTopBar) { Buy(Channel::PayPal); }

TEST_P(WindowPurchase, APackIsPaidByCardTypedIntoTheFormAndItsGemsShowInTheTopBar) {
  Buy(Channel::Card);
}

void WindowPurchase::Buy(Channel channel) {
  const Page page = GetParam();
  std::string why;
  Xvfb* x = SharedXvfb(why);
  std::unique_ptr<engine::WebViewFactory> factory;
  OutsideBrowserFactory* outside = nullptr;
  if (page == Page::WebKit) {
    if (!engine::WebKitBackendBuilt())
      GTEST_SKIP() << "built without the WebKitGTK backend (needs libwebkit2gtk-4.1-dev and "
                      "-DGRIMWARD_WEBKIT=ON)";
    if (!x) GTEST_SKIP() << "no X server for the window and its web view: " << why;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    factory = engine::MakeWebKitWebViewFactory();
    if (!factory) GTEST_SKIP() << "GTK could not open the Xvfb display";
  } else {
    // Without an X server the offscreen driver still gives the window and its events.
    setenv("SDL_VIDEODRIVER", x ? "x11" : "offscreen", 1);
    auto f = std::make_unique<OutsideBrowserFactory>();
    outside = f.get();
    factory = std::move(f);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!grimward::WindowAvailable()) GTEST_SKIP() << "no display and no offscreen video driver";

  DevServerProcess* server = StartSuiteServer();
  ASSERT_TRUE(server);
  AppSettings settings = TestSettings(server->base);
  settings.caFile = server->certPath;
  const std::string name = std::string(page == Page::WebKit ? "webkit" : "browser") +
                           (channel == Channel::Card ? "-card" : "-paypal");
  const std::string settingsPath =
      WriteTemp("window-app-settings-" + name + ".json",
                engine::codec::Encode<AppSettings, engine::codec::MessageJson>(settings));
  const std::string savePath = (TempDir() / ("window-save-" + name + ".db")).string();
  {
    // A player past the first-start tutorial: the menu takes no taps while it is read.
    engine::SqliteSettingsStore fresh(savePath);
    fresh.SetInt(KeySave::Tutorial, 5);
    fresh.Save();
  }

  Person person;
  person.page = page;
  person.channel = channel;
  person.outside = outside;
  person.caFile = server->certPath;
  std::atomic<bool> finished{false};
  std::mutex m;
  std::condition_variable cv;
  // A window whose person has got nowhere for a minute (no step reached, no press, no key)
  // is stuck: it is closed, and the test fails below. A slow machine only takes longer.
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    int seen = person.progress.load();
    auto last = std::chrono::steady_clock::now();
    while (!cv.wait_for(lock, std::chrono::seconds(1), [&] { return finished.load(); })) {
      const auto now = std::chrono::steady_clock::now();
      if (const int p = person.progress.load(); p != seen) {
        seen = p;
        last = now;
      } else if (now - last > std::chrono::seconds(60)) {
        SDL_Event q{};
        q.type = SDL_QUIT;
        SDL_PushEvent(&q);
        return;
      }
    }
  });

  grimward::WindowOptions options;
  options.seams = grimward::GameInputSeams();
  options.beforeStep = [&](engine::World& world, int frame) { person.Frame(world, frame); };
  std::string hudGems;
  bool depositOpen = true, cardOpen = true;
  int code = grimward::RunWindow(options, [&](engine::AudioBackend& audio, const auto& run) {
    grimward::GameSession session(savePath, &audio, 1, nullptr, settingsPath, factory.get());
    run(session.world());
    hudGems = LabelText(session.world(), "Canvas/TopBar/txtGem");
    auto* deposit = DepositInfoUI::Instance();
    depositOpen = deposit && deposit->gameObject().activeSelf();
    auto* card = session.world().Find("StoreCanvas/CreditCardUI");
    cardOpen = card && card->activeSelf();
    return 0;
  });
  {
    std::lock_guard lock(m);
    finished = true;
  }
  cv.notify_all();
  watchdog.join();

  EXPECT_EQ(code, 0);
  EXPECT_EQ(person.failure, "");
  EXPECT_TRUE(person.done) << "stopped at step " << person.step
                           << " (0 shop, 1 pack, 2 press behind, 3 channel, 10 card form at field "
                           << person.field
                           << ", 11 after Pay, 4 page, 5 credit, 6 answers still out)";
  EXPECT_EQ(hudGems, "1000");
  EXPECT_FALSE(depositOpen) << "the deposit panel closes once paid";
  EXPECT_FALSE(cardOpen) << "the card form closes once paid";
  {
    engine::SqliteSettingsStore save(savePath);
    EXPECT_EQ(save.GetInt(KeySave::Gem, -1), 1000);
    EXPECT_NE(save.GetString(OrderLedger::kKey, "").find("\"credited\""), std::string::npos)
        << save.GetString(OrderLedger::kKey, "");
  }
  StopSuiteServer(server);
}

INSTANTIATE_TEST_SUITE_P(Pages, WindowPurchase,
                         ::testing::Values(Page::WebKit, Page::SystemBrowser),
                         [](const auto& info) {
                           return info.param == Page::WebKit ? "WebKitPage" : "SystemBrowser";
                         });

}  // namespace
