// A person's fight in the window, recorded with --record, replays without a window to the
// same state: the window steps 1/60 s frames at the headless 1920 x 1080 layout, and the
// record holds every pointer event (keys become the joystick's virtual finger) by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/desktop/Window.h"
#include "app/window/GameSeams.h"
#include "content/HomeScene.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/hero/PlayerControl.h"
#include "game/hud/Joystick.h"
#include "game/state/GameControl.h"
#include "tests/TestData.h"

namespace {

// The part of the game's state that the two runs are compared by. Gold, fight and hero keep their
// zero values when the object they come from does not exist.
struct Digest {
  int frame = 0, gold = 0;
  bool fight = false;
  engine::Vec3 hero{};
  bool operator==(const Digest&) const = default;
};

// Gold, fight and hero come from the game's single instances, not from the world passed in, so the
// world must be the live one. The first run's world is gone before the replay builds its own.
Digest Take(engine::World& world) {
  Digest d;
  d.frame = world.time().frameCount();
  if (auto* gc = GameControl::Instance()) d.gold = gc->Gold, d.fight = gc->isFight;
  if (auto* hero = PlayerControl::Instance()) d.hero = hero->transform().position();
  return d;
}

// Both runs build their world here, so they differ only in what they are given. The store is
// passed by address and has to outlive the world.
std::unique_ptr<engine::World> Home(engine::SettingsStore& store, std::uint32_t seed) {
  engine::Services s;
  s.store = &store;
  auto world = std::make_unique<engine::World>(s, seed);
  grimward::RegisterHomeScene(*world, test_data::Content());
  world->LoadScene(grimward::kHomeScene);
  return world;
}

// SDL copies the event into its queue, so handing it the address of a parameter is fine.
void Push(SDL_Event e) { SDL_PushEvent(&e); }

TEST(RecordedFight, TheWindowsRecordReplaysHeadlessToTheSameState) {
  // The process id keeps test runs that go on at the same time from sharing a file.
  const std::string path = "/tmp/grimward-record-" + std::to_string(::getpid()) + ".txt";
  grimward::WindowOptions opt;
  opt.width = 1280, opt.height = 720;
  opt.frames = 160;
  opt.recordFile = path;
  opt.seed = 3;
  opt.seams = grimward::GameInputSeams();
  bool shopSeen = false;
  opt.beforeStep = [&](engine::World& world, int frame) {
    // A click where a person sees the widget: window points of the 1280 x 720 window.
    auto mouse = [&](Uint32 type, const char* path) {
      // Widget positions are in the 1920 x 1080 layout with y going up, while mouse events are in
      // the 1280 x 720 window with y going down. A widget at (960, 270) is clicked at x = 960 *
      // 1280 / 1920 = 640 and y = (1080 - 270) * 720 / 1080 = 540.
      engine::Vec3 p = world.Find(path)->transform().position();
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(p.x * 1280 / 1920);
      e.button.y = static_cast<int>((1080 - p.y) * 720 / 1080);
      Push(e);
    };
    auto key = [&](Uint32 type, SDL_Keycode k) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = k;
      Push(e);
    };
    const char* shop = "Canvas/PanelButtonMenu/Shop";
    const char* close = "Canvas/PanelShop/BtClose";
    if (frame == 2) mouse(SDL_MOUSEBUTTONDOWN, shop);
    if (frame == 3) mouse(SDL_MOUSEBUTTONUP, shop);
    // The shop is looked at between the two clicks, while it should be open, and is closed again
    // before Play is clicked at frame 10.
    if (frame == 6) {
      shopSeen = world.Find("Canvas/PanelShop")->activeSelf();
      mouse(SDL_MOUSEBUTTONDOWN, close);
    }
    if (frame == 7) mouse(SDL_MOUSEBUTTONUP, close);
    if (frame == 10) mouse(SDL_MOUSEBUTTONDOWN, "Canvas/PanelButtonMenu/Play");
    if (frame == 11) mouse(SDL_MOUSEBUTTONUP, "Canvas/PanelButtonMenu/Play");
    // D is held for 80 frames with a press of Space in the middle, so the record has to carry both
    // at once.
    if (frame == 30) key(SDL_KEYDOWN, SDLK_d);
    if (frame == 70) key(SDL_KEYDOWN, SDLK_SPACE);
    if (frame == 71) key(SDL_KEYUP, SDLK_SPACE);
    if (frame == 110) key(SDL_KEYUP, SDLK_d);
  };
  engine::MemorySettingsStore liveStore;
  liveStore.SetInt("Tutorial", 5);  // a player past the tutorial: Play shows
  Digest live, start;
  // The world lives only inside this callback, so both digests are taken here: start after the
  // first Step(0), live once the window's loop has ended.
  int code = grimward::RunWindow(opt, [&](engine::AudioBackend&, const auto& run) {
    auto world = Home(liveStore, opt.seed);
    world->Step(0);
    start = Take(*world);
    run(*world);
    live = Take(*world);
    return 0;
  });
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(shopSeen) << "the click on the shop button did not arrive";
  EXPECT_TRUE(live.fight) << "the click on Play did not arrive";
  EXPECT_GT(live.hero.x, start.hero.x + 0.5f) << "the keys did not walk the hero";

  std::ifstream in(path);
  // The word variable takes the labels before the seed and the map count, and is not looked at.
  std::string magic, word;
  int version = 0, maps = 0;
  std::uint32_t seed = 0;
  in >> magic >> version >> word >> seed >> word >> maps;
  ASSERT_EQ(magic, "grimward-inputs");
  EXPECT_EQ(version, 1);
  EXPECT_EQ(seed, opt.seed);
  EXPECT_EQ(maps, 1);
  std::vector<grimward::RecordedPointer> tape;
  grimward::RecordedPointer p{};
  while (in >> p.frame >> p.kind >> p.id >> p.at.x >> p.at.y) tape.push_back(p);
  ASSERT_GT(tape.size(), 4u);
  std::remove(path.c_str());

  // The replay: no window, the same events before the same frames.
  engine::MemorySettingsStore replayStore;
  // A fresh store with the same starting value, so nothing the first run saved reaches the replay.
  replayStore.SetInt("Tutorial", 5);
  auto world = Home(replayStore, seed);
  auto& events = engine::EventSystem::Of(*world);
  events.screenSize = {1920, 1080};
  world->Step(0);
  std::size_t next = 0;
  // Stops one frame short because the closing Step(0) below counts as a frame too: if the live run
  // ended at 162, the loop ends at 161.
  while (world->time().frameCount() < live.frame - 1) {
    events.LayoutCanvases();
    // Gives out the events of this frame in their recorded order, after the layout and before the
    // step. The index only moves forward, so an event whose frame has passed would hold up the
    // rest, which the check of next against the tape's size would show.
    for (; next < tape.size() && tape[next].frame == world->time().frameCount(); ++next) {
      const auto& t = tape[next];
      if (t.kind == 'D') events.PointerDown(t.id, t.at);
      if (t.kind == 'M') events.PointerMove(t.id, t.at);
      if (t.kind == 'U') events.PointerUp(t.id, t.at);
    }
    world->Step(1.0f / 60);
  }
  world->SendAppQuit();
  world->Step(0);
  EXPECT_EQ(next, tape.size());
  Digest replayed = Take(*world);
  EXPECT_EQ(replayed.frame, live.frame);
  EXPECT_EQ(replayed.fight, live.fight);
  EXPECT_EQ(replayed.gold, live.gold);
  // Compared exactly, with no tolerance: the same seed, steps and input must give the same floats.
  EXPECT_EQ(replayed.hero.x, live.hero.x);
  EXPECT_EQ(replayed.hero.z, live.hero.z);
}

}  // namespace
