// Buying packs end to end: the shop, the deposit panel, the card form and the payment page
// against the dev server over verified HTTPS, on both paths and every channel, with the
// server misbehaving; the order ledger credits each paid order exactly once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "DevServerProcess.h"
#include "StoreTestSupport.h"
#include "engine/codec/Record.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/services/WebView.h"
#include "engine/ui/Widgets.h"
#include "store/common/OrderLedger.h"
#include "store/messages/ChargeWebviewCommitRequest.h"
#include "store/messages/ChargeWebviewCommitResponse.h"
#include "store/ui/CreditCardUI.h"
#include "store/ui/DepositInfoUI.h"
#include "store/ui/PanelShop.h"
#include "store/ui/PaymentSteps.h"
#include "store/ui/StoreScreens.h"
#include "store/ui/WebViewCanvas.h"

namespace {
using namespace storetest;

// Plays whole purchases through the shop's UI, frame by frame, against a dev server process that
// the suite shares. Start builds a world on the fixture's save, Buy taps a pack and a channel, and
// WaitForPage yields the order reference from the page address. PressPay then settles the order on
// the server, and ReachEnd tells the game, whose ledger credits gold or gems through the wallet
// callbacks once the server confirms. Rule spoils chosen server answers and has to be set before
// the step that triggers the request. Starting again without clearing store plays a restart on the
// same save.
constexpr const char* kCard = "4111111111111111";
constexpr const char* kCvc = "7391";

DevServerProcess* server = nullptr;

// The real client, counting the order queries (or other requests whose address holds `what`)
// that go out through it.
class CountingHttp : public engine::HttpClient {
 public:
  explicit CountingHttp(engine::HttpClient& inner, std::string what = "client/orders/query")
      : inner_(inner), what_(std::move(what)) {}
  std::uint64_t Send(engine::HttpRequestSpec spec,
                     std::function<void(const engine::HttpResult&)> done) override {
    queries += spec.url.find(what_) != std::string::npos;
    return inner_.Send(std::move(spec), std::move(done));
  }
  void Abort(std::uint64_t id) override { inner_.Abort(id); }
  void Poll() override { inner_.Poll(); }
  int queries = 0;

 private:
  engine::HttpClient& inner_;
  std::string what_;
};

struct Purchase : ::testing::Test {
  static void SetUpTestSuite() { server = StartSuiteServer((TempDir() / "orders.db").string()); }
  static void TearDownTestSuite() { StopSuiteServer(server); }

  void SetUp() override {
    ASSERT_TRUE(server) << "the dev server did not start";
    settings = TestSettings(server->base);
    settings.caFile = server->certPath;
    http = std::make_unique<engine::CurlHttpClient>(engine::CurlHttpOptions{settings.caFile});
    // The wallet is static and these callbacks hold this fixture, so TearDown has to clear them
    // before the fixture goes.
    PanelShop::wallet.ChangeGold = [this](int v) { gold += v; };
    PanelShop::wallet.ChangeGem = [this](int v) { gems += v; };
    Control(R"({"reset":true})");
  }
  void TearDown() override {
    // The world goes first, while the wallet, client and web views it may still use are in place.
    world.reset();
    PanelShop::wallet = {};
    OrderLedger::lostQueryAfter = 400;
  }

  // A fresh start of the game on the same save.
  void Start(bool payCenter = true, bool withSettings = true) {
    world.reset();
    settings.isPayCenter = payCenter;
    device.SetUnixMilliseconds(RealUnixMs() + clockAheadMs);
    engine::Services services;
    services.store = &store;
    services.device = &device;
    services.http = httpOverride ? httpOverride : http.get();
    services.webViews = &views;
    world = std::make_unique<engine::World>(services);
    ServerTimeTool::Reset();
    storeui::BuildServices(*world,
                           withSettings ? std::optional<AppSettings>(settings) : std::nullopt);
    storeui::BuildOverlay(*world);
    auto& root = world->CreateEmpty("GameRoot");
    auto& panel = world->CreateEmpty("PanelShop");
    storeui::BuildShopPanel(*world, panel, root);
    // Leaks show in the checks below, not hidden by the log's own masking.
    engine::Log().ClearSecrets();
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kStep);
  }
  // Steps frames, with a little real time for the network, until done() or about 12 s.
  template <class F>
  bool RunUntil(F done, int frames = 4000) {
    for (int i = 0; i < frames && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    return done();
  }
  // Game time passing quickly (the network still gets a moment every few frames).
  void Advance(float seconds) {
    int frames = static_cast<int>(seconds / kStep);
    for (int i = 0; i < frames; ++i) {
      Step();
      if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  engine::HttpResult Raw(engine::HttpRequestSpec spec) {
    // Declared before the client so that it outlives it, as the callback writes here. Without an
    // answer in about 9 s (3000 polls of 3 ms) the caller gets a default result.
    std::optional<engine::HttpResult> result;
    engine::CurlHttpClient raw(engine::CurlHttpOptions{settings.caFile});
    raw.Send(std::move(spec), [&](const engine::HttpResult& r) { result = r; });
    for (int i = 0; i < 3000 && !result; ++i) {
      raw.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    return result.value_or(engine::HttpResult{});
  }
  void Control(const std::string& json) {
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpRequestSpec::Post;
    spec.url = server->base + "/dev/control";
    spec.headers = {{"Content-Type", "application/json"}};
    spec.rawBody = json;
    ASSERT_EQ(Raw(spec).status, 200) << json;
  }
  void Rule(const std::string& path, const std::string& action, int times = 1, int ms = 0) {
    // Pasted together without escaping, so path and action must hold no quotes or backslashes.
    // Path p, action drop and times 5 send
    // {"rules":[{"path":"p","action":"drop","times":5,"ms":0}]}.
    Control(R"({"rules":[{"path":")" + path + R"(","action":")" + action + R"(","times":)" +
            std::to_string(times) + R"(,"ms":)" + std::to_string(ms) + "}]}");
  }
  void PressPay(const std::string& ref) {
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpRequestSpec::Post;
    spec.url = server->base + "/pay/" + ref + "/confirm";
    spec.form = std::vector<engine::FormField>{};
    // The redirect itself is the result, not the page behind it. The game is not told of the
    // payment here; it finds out when it next asks the server.
    EXPECT_EQ(Raw(spec).status, 303);
  }

  engine::GameObject* Find(const std::string& path) { return world->Find(path); }
  bool Active(const std::string& path) {
    auto* go = Find(path);
    // False for a missing object too, and for one whose parent is hidden.
    return go && go->activeInHierarchy();
  }
  void Click(const std::string& path) {
    auto* go = Find(path);
    ASSERT_TRUE(go) << path;
    auto* b = go->GetComponent<engine::Button>();
    ASSERT_TRUE(b) << path;
    // Queued rather than called directly, so the click runs inside a frame as a player's would;
    // Step provides that frame.
    world->QueueInput([b] { b->Click(); });
    Step();
  }
  engine::InputField& Input(const std::string& name) {
    auto* go = Find("StoreCanvas/CreditCardUI/No_Main/ScrollView/Viewport/Content/" + name);
    EXPECT_TRUE(go) << name;
    return *go->GetComponent<engine::InputField>();
  }
  void Type(const std::string& name, const std::string& keys) {
    auto& field = Input(name);
    world->QueueInput([&field, keys] {
      for (char c : keys) field.Type(c);
    });
    Step();
  }

  // Taps the pack and the channel; a card payment fills the form and confirms it.
  void Buy(int index, const std::string& channel) {
    Click("PanelShop/Items/ShopItem" + std::to_string(index));
    ASSERT_TRUE(Active("StoreCanvas/DepositInfoUI"));
    Click("StoreCanvas/DepositInfoUI/No_Main/Info/Channels/" + channel);
    if (channel != "credit_card") return;
    ASSERT_TRUE(Active("StoreCanvas/CreditCardUI"));
    EXPECT_FALSE(Active("StoreCanvas/DepositInfoUI"));
    Type("InputField_Number", kCard);
    Type("InputField_Date", "1239");
    Type("InputField_CVC", kCvc);
    Type("InputField_First", "Ada");
    Type("InputField_Last", "Lovelace");
    Type("InputField_Email", "Ada@Example.com");
    Step();
    auto* confirm =
        Find("StoreCanvas/CreditCardUI/No_Main/OnConfirm")->GetComponent<engine::Button>();
    ASSERT_TRUE(confirm->interactable) << engine::DumpUi(*Find("StoreCanvas/CreditCardUI"));
    Click("StoreCanvas/CreditCardUI/No_Main/OnConfirm");
    // The form forgets the card as soon as the launch is out.
    EXPECT_EQ(Input("InputField_Number").text(), "");
    EXPECT_EQ(Input("InputField_CVC").text(), "");
  }
  // Waits for the payment page and yields its order reference.
  std::string WaitForPage() {
    EXPECT_TRUE(RunUntil([&] {
      return !views.views.empty() && !views.views.back()->loaded.empty();
    })) << "no payment page";
    if (views.views.empty() || views.views.back()->loaded.empty()) return "";
    page = views.views.back();
    const std::string url = page->loaded.back();
    auto at = url.find("/pay/");
    EXPECT_NE(at, std::string::npos) << url;
    return url.substr(at + 5);
  }
  // The page reaches the end address after the player paid.
  void ReachEnd(const std::string& ref) {
    page->Load(server->base + "/pay/" + ref + "/done#grimward-pay-end");
    page->FinishLoad();
  }
  int Credits() const { return gold + gems; }
  double Now() const { return world->time().timeAsDouble(); }
  // Game seconds until the next request counted by `counting` goes out; -1 when none does
  // within `limit`. No real time passes: nothing else is out meanwhile.
  double SecondsToNextSend(const CountingHttp& counting, double limit) {
    const int before = counting.queries;
    const double from = Now();
    while (Now() - from < limit) {
      Step();
      if (counting.queries > before) return Now() - from;
    }
    return -1;
  }
  std::vector<PendingOrder> Ledger() { return OrderLedger::Instance()->Orders(); }

  AppSettings settings;
  LogCapture logs;
  RestartableStore store;
  engine::FakeDevice device;
  engine::FakeWebViewFactory views;
  std::unique_ptr<engine::CurlHttpClient> http;
  std::unique_ptr<engine::World> world;
  engine::FakeWebView* page = nullptr;
  engine::HttpClient* httpOverride = nullptr;
  int gold = 0, gems = 0;
  // How far the device's clock is ahead of the real one at the next Start.
  std::int64_t clockAheadMs = 0;
};

// Sends the commit of a game-server order once and yields the answer.
std::shared_ptr<NetWork::Response> CommitOnce(Purchase& t, const std::string& ref) {
  std::shared_ptr<NetWork::Response> answer;
  bool done = false;
  auto req = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
      ref, "", "", [&](const std::shared_ptr<NetWork::Response>& r) {
        answer = r;
        done = true;
      });
  req->Post();
  t.RunUntil([&] { return done; });
  return answer;
}

TEST_F(Purchase, EveryChannelOnBothPathsCreditsItsPackOnce) {
  // Two paths times three channels, with a different pack in each row, so a mixed-up commodity
  // shows as a wrong amount.
  struct Case {
    bool payCenter;
    const char* channel;
    int pack;
    int gold, gems;
  } cases[] = {
      {true, "paypal", 3, 2400, 0},       {true, "cash_app", 104, 0, 1000},
      {true, "credit_card", 6, 24000, 0}, {false, "paypal", 101, 0, 100},
      {false, "cash_app", 2, 1200, 0},    {false, "credit_card", 105, 0, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.payCenter ? "pay center " : "game server ") + c.channel);
    gold = gems = 0;
    views.views.clear();
    store.DeleteAll();
    Start(c.payCenter);
    Buy(c.pack, c.channel);
    const std::string ref = WaitForPage();
    ASSERT_FALSE(ref.empty());
    // Listed before the page opened, not yet credited.
    auto listed = Ledger();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].ref, ref);
    EXPECT_EQ(listed[0].state, "launched");
    EXPECT_EQ(listed[0].commodity.id, c.pack);
    if (std::string(c.channel) == "credit_card") {
      // The scripts are handed over once the card page has loaded: one defines the function, the
      // other schedules its call 1000 ms later.
      page->FinishLoad();
      EXPECT_EQ(page->addedScripts,
                std::vector<std::string>{"function all() { document.title = 'card page'; }"});
      EXPECT_EQ(page->evaluatedScripts, std::vector<std::string>{"setTimeout(all,1000);"});
    }
    PressPay(ref);
    ReachEnd(ref);
    ASSERT_TRUE(RunUntil([&] { return Credits() > 0; })) << "never credited";
    EXPECT_EQ(gold, c.gold);
    EXPECT_EQ(gems, c.gems);
    EXPECT_EQ(Ledger().at(0).state, "credited");
    EXPECT_FALSE(Active("StoreCanvas/WebViewCanvas"));
    // The pay center's success closes the panel that started it; the game server's does not.
    const bool card = std::string(c.channel) == "credit_card";
    EXPECT_FALSE(Active("StoreCanvas/CreditCardUI"));
    // For example, PayPal through the game server leaves it open; a card payment does not, since
    // the card form had already replaced it.
    EXPECT_EQ(Active("StoreCanvas/DepositInfoUI"), !c.payCenter && !card);
    // Later polls, a close and frames credit nothing more (the page's view is gone).
    page = nullptr;
    WebViewCanvas::Instance()->CheckChargeEnd(server->base + "/pay/" + ref +
                                              "/done#grimward-pay-end");
    WebViewCanvas::Instance()->OnClose(true);
    Advance(60);
    EXPECT_EQ(gold, c.gold);
    EXPECT_EQ(gems, c.gems);
  }
}

TEST_F(Purchase, PayingThenPaidIsCreditedOnceTheLedgerAsksAgain) {
  Start();
  int failures = 0;
  FunctionDefine::Instance()->chargeFailCallBackParams1.Add(
      nullptr, "count", [&](const NetWork::Commodity&) { ++failures; });
  Buy(102, "paypal");
  const std::string ref = WaitForPage();
  PressPay(ref);
  // Set after PressPay and before ReachEnd: the order is already paid, but the one query that
  // ReachEnd sets off is told it is not.
  Rule("api/v1/client/orders/query", "paying");
  ReachEnd(ref);
  ASSERT_TRUE(RunUntil([&] { return failures > 0; }));
  EXPECT_EQ(gems, 0) << "a paying answer is not a payment";
  EXPECT_EQ(Ledger().at(0).state, "launched");
  EXPECT_EQ(Ledger().at(0).queries, 1);
  // Long enough in game time for the ledger to ask again by itself; nothing in the test triggers
  // the second query.
  Advance(25);
  ASSERT_TRUE(RunUntil([&] { return gems > 0; }));
  EXPECT_EQ(gems, 200);

  // A repeated answer (the server sends its last one again) credits nothing more.
  Rule("api/v1/client/orders/query", "repeat");
  std::optional<OrderLedger::Outcome> again;
  payment::QueryOrder(ref, "Test", -1, [&](OrderLedger::Outcome o, const auto&) { again = o; });
  ASSERT_TRUE(RunUntil([&] { return again.has_value(); }));
  EXPECT_EQ(*again, OrderLedger::Outcome::AlreadyCredited);
  EXPECT_EQ(gems, 200);
}

TEST_F(Purchase, FailedQueriesLeaveTheOrderOpenUntilAPaidAnswer) {
  // Lowered from 400 so that a query which gets no answer at all is given up within the game time
  // this test spends.
  OrderLedger::lostQueryAfter = 20;
  struct Case {
    const char* action;
    int times, ms;
  } cases[] = {{"drop", 5, 0}, {"status500", 1, 0}, {"badjson", 1, 0}, {"delay", 1, 1500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    gold = gems = 0;
    views.views.clear();
    store.DeleteAll();
    Start();
    Buy(1, "paypal");
    const std::string ref = WaitForPage();
    PressPay(ref);
    // The drop strikes five times so that retries are lost along with the first send; the other
    // actions spoil a single answer.
    Rule("api/v1/client/orders/query", c.action, c.times, c.ms);
    ReachEnd(ref);
    // Alternates real time for the network (up to 300 frames at 3 ms) with 5 s of game time for
    // the ledger's timers, up to 12 rounds.
    for (int i = 0; i < 12 && gold == 0; ++i) {
      RunUntil([&] { return gold > 0; }, 300);
      Advance(5);
    }
    EXPECT_EQ(gold, 600);
    // A late answer or another query would have to credit within this minute; a double credit
    // would read 1200.
    Advance(60);
    EXPECT_EQ(gold, 600);
    Control(R"({"reset":true})");
  }
}

TEST_F(Purchase, ARestartBetweenLaunchAndPaidResumesTheOrderAtStart) {
  for (bool paidBeforeRestart : {true, false}) {
    SCOPED_TRACE(paidBeforeRestart ? "paid while the game was down" : "paid after the restart");
    gold = gems = 0;
    views.views.clear();
    store.DeleteAll();
    Start();
    Buy(5, "cash_app");
    const std::string ref = WaitForPage();
    if (paidBeforeRestart) PressPay(ref);
    Start();  // the game is killed with the page open and comes back on the same save
    // The save kept the order, and that record is what the new world has to resume from.
    ASSERT_EQ(Ledger().size(), 1u);
    if (!paidBeforeRestart) {
      Advance(2);
      PressPay(ref);
    }
    // ReachEnd is not called in this test, so the credit has to come from the ledger's own
    // queries.
    for (int i = 0; i < 12 && gold == 0; ++i) {
      RunUntil([&] { return gold > 0; }, 300);
      Advance(5);
    }
    EXPECT_EQ(gold, 12000);
    Start();  // and once more: a credited order is never credited again
    Advance(40);
    EXPECT_EQ(gold, 12000);
    EXPECT_EQ(Ledger().at(0).state, "credited");
  }
}

TEST_F(Purchase, ARepeatedGameServerCommitCreditsNothingMore) {
  Start(false);
  Buy(4, "paypal");
  const std::string ref = WaitForPage();
  PressPay(ref);
  Rule("api/charge/webview/commit", "status500");  // retried by the client
  ReachEnd(ref);
  ASSERT_TRUE(RunUntil([&] { return gold > 0; }));
  EXPECT_EQ(gold, 6000);
  Rule("api/charge/webview/commit", "repeat");
  std::optional<OrderLedger::Outcome> again;
  auto req = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
      ref, "", "", [&](const std::shared_ptr<NetWork::Response>& r) {
        auto typed = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(r);
        // The cast gives null when the response is of another type; empty data then goes to the
        // ledger instead of a null dereference.
        again = OrderLedger::Instance()->SettleBS(
            ref, r->code, typed ? typed->data : NetWork::ChargeWebviewCommitResponse_Data{});
      });
  req->Post();
  ASSERT_TRUE(RunUntil([&] { return again.has_value(); }));
  // The server's last answer came a second time, and it is the ledger's own record of ref that
  // stops another 6000.
  EXPECT_EQ(*again, OrderLedger::Outcome::AlreadyCredited);
  EXPECT_EQ(gold, 6000);
}

// Approved in a wallet app: the player comes back from the background many times before.
TEST_F(Purchase, AnOrderAskedAboutOnEveryReturnIsStillCreditedWhenPaidMuchLater) {
  Start();
  Buy(1, "paypal");
  const std::string ref = WaitForPage();
  Click("StoreCanvas/WebViewCanvas/MobilePlatform/Toolbar/Close");
  ASSERT_TRUE(RunUntil([&] { return !Ledger().empty() && Ledger()[0].queries == 1; }));
  for (int i = 2; i <= 16; ++i) {
    world->SendAppPause(true);
    world->SendAppPause(false);
    ASSERT_TRUE(RunUntil([&] { return Ledger()[0].queries == i; })) << i;
  }
  EXPECT_EQ(Ledger()[0].state, "launched");
  PressPay(ref);
  world->SendAppPause(true);
  world->SendAppPause(false);
  ASSERT_TRUE(RunUntil([&] { return gold > 0; }));
  EXPECT_EQ(gold, 600);
}

// Left unpaid with its page open, an order is first asked about 30 s after it was listed,
// then again after each "not paid yet" answer: 10 s doubled per answer so far, at most 300 s.
TEST_F(Purchase, AnUnpaidOrderIsAskedFirstAfterThirtySecondsThenOnADoublingCappedBackOff) {
  for (bool payCenter : {true, false}) {
    SCOPED_TRACE(payCenter ? "pay center" : "game server");
    views.views.clear();
    store.DeleteAll();
    CountingHttp counting(*http, payCenter ? "client/orders/query" : "charge/webview/commit");
    httpOverride = &counting;
    Start(payCenter);
    Buy(1, "paypal");
    ASSERT_TRUE(RunUntil([&] { return !Ledger().empty(); }));
    const double listedAt = Now();
    ASSERT_FALSE(WaitForPage().empty());
    const int sentAtLaunch = counting.queries;
    ASSERT_NE(SecondsToNextSend(counting, 60), -1);
    EXPECT_NEAR(Now() - listedAt, OrderLedger::kFirstQuery, 1e-4);
    EXPECT_EQ(counting.queries, sentAtLaunch + 1);
    const struct {
      int answers;
      double delay;
    } backOff[] = {{1, 20}, {2, 40}, {3, 80}, {4, 160}, {5, 300}, {6, 300}};
    for (const auto& b : backOff) {
      SCOPED_TRACE("after answer " + std::to_string(b.answers));
      ASSERT_TRUE(RunUntil([&] { return Ledger().at(0).queries == b.answers; }));
      EXPECT_NEAR(SecondsToNextSend(counting, 400), b.delay, 1e-4);
    }
    EXPECT_EQ(Ledger().at(0).state, "launched");
    EXPECT_EQ(gold, 0);
    // The answers counted so far are saved: after a kill the back-off goes on from there.
    const int answers = Ledger().at(0).queries;  // the last query's answer may be in already
    ASSERT_GE(answers, 6);
    world.reset();
    store.Restart();
    PendingOrderList saved;
    std::string why;
    ASSERT_TRUE(engine::codec::Decode(store.GetString(OrderLedger::kKey), saved, why)) << why;
    ASSERT_EQ(saved.Items.size(), 1u);
    EXPECT_EQ(saved.Items[0].queries, answers);
    httpOverride = nullptr;
  }
}

// A paid answer that belongs to another order credits nothing, and the order is asked again
// 10 s later, which credits it.
TEST_F(Purchase, AnAnswerForAnotherOrderIsRefusedAndTheOrderIsAskedAgain) {
  CountingHttp counting(*http);
  httpOverride = &counting;
  Start();
  Buy(1, "paypal");
  const std::string paidFirst = WaitForPage();
  PressPay(paidFirst);
  ReachEnd(paidFirst);
  ASSERT_TRUE(RunUntil([&] { return gold > 0; }));
  ASSERT_EQ(gold, 600);
  views.views.clear();
  Buy(3, "paypal");
  const std::string ref = WaitForPage();
  ASSERT_NE(ref, paidFirst);
  PressPay(ref);
  // The next query hears the first order's paid answer again.
  Rule("api/v1/client/orders/query", "repeat");
  ASSERT_NE(SecondsToNextSend(counting, 40), -1);
  ASSERT_TRUE(RunUntil([&] { return logs.sink->Contains("does not match its order"); }));
  EXPECT_EQ(gold, 600);
  EXPECT_EQ(Ledger().at(1).state, "launched");
  EXPECT_NEAR(SecondsToNextSend(counting, 60), 10, 1e-4);
  ASSERT_TRUE(RunUntil([&] { return gold > 600; }));
  EXPECT_EQ(gold, 600 + 2400);
  EXPECT_EQ(Ledger().at(1).state, "credited");
  world.reset();
  httpOverride = nullptr;
}

TEST_F(Purchase, AnOrderOpenForThirtyDaysLeavesTheListToldWithItsReferenceAndContact) {
  Start();
  Buy(1, "paypal");
  const std::string ref = WaitForPage();
  const std::int64_t day = 24LL * 3600 * 1000;
  clockAheadMs = 29 * day;
  Start();
  EXPECT_EQ(Ledger().at(0).state, "launched") << "29 days: still asked about";
  EXPECT_FALSE(logs.sink->Contains("could not be confirmed"));
  clockAheadMs = 31 * day;
  Start();
  EXPECT_EQ(Ledger().at(0).state, "expired");
  EXPECT_TRUE(logs.sink->Contains("Payment " + ref + " could not be confirmed within 30 days"));
  EXPECT_TRUE(logs.sink->Contains(settings.serverEmail));
  EXPECT_EQ(OrderLedger::ExpiredNotice(Ledger().at(0), settings.serverEmail),
            "Payment " + ref + " could not be confirmed within 30 days. If you paid, contact " +
                settings.serverEmail + " with this reference.");
  EXPECT_TRUE(logs.sink->Contains("ShowNotification = Payment " + ref)) << "told the player";
  // No longer asked about, neither on a return nor on the timer, even after a kill with only
  // what was saved (and the clock set back).
  CountingHttp counting(*http);
  httpOverride = &counting;
  clockAheadMs = 0;
  world.reset();
  store.Restart();
  Start();
  EXPECT_EQ(Ledger().at(0).state, "expired");
  world->SendAppPause(true);
  world->SendAppPause(false);
  Advance(400);
  EXPECT_EQ(counting.queries, 0);
  httpOverride = nullptr;
}

TEST_F(Purchase, AGameServerOrderWhoseCommitWasLostOrPaidWhileDownIsCreditedOnce) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "paid while the game was down" : "every commit answer lost");
    gold = 0;
    views.views.clear();
    store.DeleteAll();
    Start(false);
    Buy(4, "paypal");
    const std::string ref = WaitForPage();
    PressPay(ref);
    if (restart) {
      Start(false);  // killed with the page open, no commit sent
    } else {
      Rule("api/charge/webview/commit", "drop", 6);  // the first send and its five retries
      ReachEnd(ref);
    }
    for (int i = 0; i < 20 && gold == 0; ++i) {
      RunUntil([&] { return gold > 0; }, 200);
      Advance(5);
    }
    EXPECT_EQ(gold, 6000);
    EXPECT_EQ(Ledger().at(0).state, "credited");
    Start(false);
    Advance(60);
    EXPECT_EQ(gold, 6000);
    Control(R"({"reset":true})");
  }
}

// The dev server keeps a settled commit's answer: a repeat of it is the same answer.
TEST_F(Purchase, ARepeatedCommitOfAPaidOrderGetsItsFirstAnswer) {
  Start(false);
  Buy(4, "paypal");
  const std::string ref = WaitForPage();
  PressPay(ref);
  auto first = CommitOnce(*this, ref);
  ASSERT_TRUE(first && first->code == 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  auto again = CommitOnce(*this, ref);
  ASSERT_TRUE(again && again->code == 0);
  EXPECT_EQ(again->time, first->time);
}

TEST_F(Purchase, AnExpiryTypedWithItsSlashIsPaidAndPastedTextKeepsToTheFieldsRules) {
  Start();
  Click("PanelShop/Items/ShopItem1");
  Click("StoreCanvas/DepositInfoUI/No_Main/Info/Channels/credit_card");
  ASSERT_TRUE(Active("StoreCanvas/CreditCardUI"));
  auto paste = [&](const std::string& name, const std::string& text) {
    auto& field = Input(name);
    world->QueueInput([&field, text] {
      field.set_text("");
      field.Paste(text);
    });
    Step();
  };
  // A number pasted with more digits than the field holds, once grouped, still fits it.
  paste("InputField_Number", "41111111111111114111111111");
  EXPECT_LE(Input("InputField_Number").text().size(), 24u) << Input("InputField_Number").text();
  paste("InputField_Number", kCard);
  Type("InputField_CVC", kCvc);
  Type("InputField_First", "Ada");
  Type("InputField_Last", "Lovelace");
  Type("InputField_Email", "ada@example.com");
  auto* confirm =
      Find("StoreCanvas/CreditCardUI/No_Main/OnConfirm")->GetComponent<engine::Button>();
  for (const char* bad : {"13/39", "00/39", "99/39", "12/0039"}) {
    paste("InputField_Date", bad);
    Step();
    EXPECT_FALSE(confirm->interactable) << bad;
  }
  Input("InputField_Date").set_text("");
  Type("InputField_Date", "12/39");  // the slash typed after the one put in
  EXPECT_EQ(Input("InputField_Date").text(), "12/39");
  Step();
  ASSERT_TRUE(confirm->interactable) << engine::DumpUi(*Find("StoreCanvas/CreditCardUI"));
  Click("StoreCanvas/CreditCardUI/No_Main/OnConfirm");
  const std::string ref = WaitForPage();
  PressPay(ref);
  ReachEnd(ref);
  ASSERT_TRUE(RunUntil([&] { return gold > 0; }));
  EXPECT_EQ(gold, 600);
}

TEST_F(Purchase, ClosingThePageEarlyAsksAndAPaidAnswerStillCredits) {
  Start();
  Buy(103, "paypal");
  const std::string ref = WaitForPage();
  PressPay(ref);
  // The end address is not reached here; closing the page is what makes the game ask.
  Click("StoreCanvas/WebViewCanvas/MobilePlatform/Toolbar/Close");
  ASSERT_TRUE(RunUntil([&] { return gems > 0; }));
  EXPECT_EQ(gems, 500);
  EXPECT_FALSE(Active("StoreCanvas/DepositInfoUI"));
}

TEST_F(Purchase, EachPaidOrderIsAskedAboutOnceWhetherPaidInThePageOrOutside) {
  for (bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "paid in the system browser" : "paid in the page");
    gems = 0;
    views.views.clear();
    store.DeleteAll();
    CountingHttp counting(*http);
    httpOverride = &counting;
    Start();
    Buy(104, "paypal");
    const std::string ref = WaitForPage();
    ASSERT_FALSE(ref.empty());
    if (outside) page->external = true;
    PressPay(ref);
    if (outside) {
      // The player comes back from the browser.
      world->SendAppPause(true);
      Step();
      world->SendAppPause(false);
    } else {
      ReachEnd(ref);
    }
    ASSERT_TRUE(RunUntil([&] { return gems > 0; })) << "never credited";
    EXPECT_EQ(gems, 1000);
    // The first answer settles the order, so neither the ledger's timer nor a second return to the
    // game may ask again.
    EXPECT_EQ(counting.queries, 1);
    // Past the ledger's first automatic query, and one more return from the background.
    Advance(45);
    world->SendAppPause(true);
    world->SendAppPause(false);
    Advance(5);
    EXPECT_EQ(counting.queries, 1);
    EXPECT_EQ(gems, 1000);
    // counting ends with this pass of the loop, so the world using it has to go first.
    world.reset();
    httpOverride = nullptr;
  }
}

TEST_F(Purchase, CardDataNeverReachesALogTheSaveOrTheOrderBook) {
  Start();
  Buy(3, "credit_card");
  const std::string ref = WaitForPage();
  PressPay(ref);
  ReachEnd(ref);
  ASSERT_TRUE(RunUntil([&] { return gold > 0; }));
  // Destroyed before the search, so that whatever shutdown logs or saves is covered as well.
  world.reset();

  const std::string grouped = "4111 1111 1111 1111";
  // The CVC is paired with its field name here, as four bare digits could turn up in a log line or
  // the database by chance.
  const std::string banned[] = {kCard, grouped, std::string("cvc=") + kCvc,
                                std::string("\"cvc\":\"") + kCvc, std::string("\"cvc\":") + kCvc};
  ASSERT_FALSE(logs.sink->lines().empty());
  for (const auto& line : logs.sink->lines())
    for (const auto& b : banned) EXPECT_EQ(line.text.find(b), std::string::npos) << line.text;
  for (const auto& [key, value] : store.Entries()) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) continue;
    for (const auto& b : banned) EXPECT_EQ(text->find(b), std::string::npos) << key;
    // The save is searched for the bare digits too, a stricter check than the logs and the
    // database get.
    EXPECT_EQ(text->find(kCvc), std::string::npos) << key;
  }
  std::ifstream book(server->dbPath, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(book)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  // Shows that the file read is the one holding this order, so finding no card data in it means
  // something.
  EXPECT_NE(bytes.find(ref), std::string::npos) << "the order is in the book";
  for (const auto& b : banned) EXPECT_EQ(bytes.find(b), std::string::npos) << b;
}

TEST_F(Purchase, WithoutSettingsTheShopOffersNothingAndSendsNothing) {
  engine::FakeHttpClient fake;
  httpOverride = &fake;
  Start(true, false);
  EXPECT_TRUE(Active("PanelShop/NotSetUp"));
  EXPECT_FALSE(Active("PanelShop/Items"));
  // Goes past the hidden item buttons, so the refusal has to come from the purchase code itself.
  PanelShop::Instance()->BuyProduct(1);
  Step(10);
  EXPECT_FALSE(Active("StoreCanvas/DepositInfoUI"));
  // Even a channel reached some other way sends nothing.
  DepositInfoUI::Instance()->Show(PanelShop::CommodityFor(1));
  for (const char* key : {"paypal", "cash_app"}) DepositInfoUI::Instance()->OnCharge(key);
  Step(10);
  EXPECT_TRUE(fake.sent().empty());
  EXPECT_TRUE(OrderLedger::Instance()->Orders().empty());
  // The world points to fake, a local that is destroyed when this test returns.
  world.reset();
  httpOverride = nullptr;
}

}  // namespace
