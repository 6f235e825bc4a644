// The store's screens over a fake HTTP client and a scripted web view: the shop's catalogue
// and grant, the page's end check and scripts, answers that belong to an earlier page, the
// support e-mail and the waiting overlay.

#include <gtest/gtest.h>

#include <set>

#include "StoreTestSupport.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/services/WebView.h"
#include "store/common/HelperFuncs.h"
#include "store/common/OrderLedger.h"
#include "store/messages/ChargeWebviewCommitResponse.h"
#include "store/ui/PanelShop.h"
#include "store/ui/PaymentSteps.h"
#include "store/ui/StoreScreens.h"
#include "store/ui/SupportEmail.h"
#include "store/ui/WaittingUI.h"
#include "store/ui/WebViewCanvas.h"

namespace {
using namespace storetest;

// An order that cannot be kept is never started: there would be nothing to credit it by.
TEST(OrderBook, AnOrderThatCannotBeSavedIsNotListedSoItsPaymentDoesNotStart) {
  // Two ways of having nowhere to keep an order: no store at all, and a store whose saves fail.
  // ListOrder must return false for both, since its result decides whether a payment may start;
  // the log line tells the two cases apart.
  for (bool withStore : {false, true}) {
    SCOPED_TRACE(withStore ? "a store that cannot save" : "no store");
    LogCapture logs;
    // Declared before the world, so they are destroyed after it: the services passed to the world
    // hold plain pointers to these locals.
    FailingStore failing;
    engine::FakeDevice device;
    engine::FakeHttpClient http;
    engine::FakeWebViewFactory views;
    engine::Services services;
    services.store = withStore ? &failing : nullptr;
    services.device = &device;
    services.http = &http;
    services.webViews = &views;
    engine::World world(services);
    storeui::BuildServices(world, TestSettings());
    world.Step(kStep);
    EXPECT_FALSE(payment::ListOrder(payment::MakeOrder("p_1", OrderLedger::kPayC, "paypal", "a1",
                                                       "USD", PanelShop::CommodityFor(1))));
    EXPECT_TRUE(logs.sink->Contains(withStore ? "saving PendingOrders failed" : "is not kept"));
  }
}

// Builds the whole store UI over fakes for each test, starting from an empty save. Nothing here
// waits for a network: game time moves when a test calls Step, and a request stays unanswered
// until the test calls http.Respond with its id, so a test decides what happens between a query
// and its answer.
struct Screens : ::testing::Test {
  Screens() {
    device.SetUnixMilliseconds(RealUnixMs());
    engine::Services services;
    services.store = &store;
    services.device = &device;
    services.http = &http;
    services.webViews = &views;
    world = std::make_unique<engine::World>(services);
    ServerTimeTool::Reset();
    storeui::BuildServices(*world, TestSettings());
    storeui::BuildOverlay(*world);
    auto& root = world->CreateEmpty("GameRoot");
    auto& panel = world->CreateEmpty("PanelShop");
    storeui::BuildShopPanel(*world, panel, root);
    // The wallet is static and these callbacks hold this fixture's address, so the destructor has
    // to clear it before the fixture is gone.
    PanelShop::wallet.ChangeGold = [this](int v) { gold += v; };
    PanelShop::wallet.ChangeGem = [this](int v) { gems += v; };
    Step();
  }
  ~Screens() override {
    // The world goes down first, while the wallet and the fakes its services point to still exist.
    world.reset();
    PanelShop::wallet = {};
  }
  // The tests count 64 steps as one second of game time, so Step(64 * 29) is 29 s.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world->Step(kStep);
  }
  // A pay-center page for pack index, listed in the ledger.
  WebViewParams Page(const std::string& orderNo, int index) {
    WebViewParams p;
    p.deposite_type = "paypal";
    p.order_no = orderNo;
    // Must have the same form as in PaidAnswer: a settled answer is compared with the app order id
    // saved here, so PC1 goes with app-PC1.
    p.order_id = "app-" + orderNo;
    p.charge_id = index;
    p.url = "https://pay.example.invalid/pay/" + orderNo;
    p.sub_string = {"#grimward-pay-end"};
    p.currency = "USD";
    // Listing comes before any answer can be settled, because the ledger refuses a reference it
    // does not know. The commodity stored with the order supplies the amount a paid answer must
    // match and the pack that gets credited.
    payment::ListOrder(payment::MakeOrder(orderNo, OrderLedger::kPayC, "paypal", p.order_id, "USD",
                                          PanelShop::CommodityFor(index)));
    return p;
  }
  // A pay center answer that says paid: the outer status 1 means the request worked, the inner
  // status 3 that the order is paid. PaidAnswer("PC1", "5") fits Page("PC1", 1), since pack 1
  // costs 5; another amount makes an answer the ledger must refuse.
  std::string PaidAnswer(const std::string& orderNo, const std::string& amount) {
    return R"({"info":"ok","status":1,"data":{"order_no":")" + orderNo +
           R"(","app_order_id":"app-)" + orderNo + R"(","currency":"USD","amount":")" + amount +
           R"(","status":3}})";
  }

  LogCapture logs;
  // Restart() leaves just what had been saved, which is how tests imitate a killed game.
  RestartableStore store;
  engine::FakeDevice device;
  engine::FakeHttpClient http;
  engine::FakeWebViewFactory views;
  std::unique_ptr<engine::World> world;
  int gold = 0, gems = 0;
};

TEST_F(Screens, ThePackRecordAndItsGrant) {
  auto c = PanelShop::CommodityFor(3);
  EXPECT_EQ(c.id, 3);
  EXPECT_EQ(c.amount, 20);
  EXPECT_EQ(c.extra_items, (std::map<std::string, double>{{"2", 2400}}));
  EXPECT_EQ(c.productId, "3");
  EXPECT_EQ(c.posision, 2400);
  // An index outside the catalogue yields pack 1 with a log line instead of an empty record, so
  // callers get a usable commodity: id 1, amount 5, 600 gold.
  auto fallback = PanelShop::CommodityFor(7);
  EXPECT_EQ(fallback.id, 1);
  EXPECT_EQ(fallback.amount, 5);
  EXPECT_EQ(fallback.posision, 600);
  EXPECT_TRUE(logs.sink->Contains("pack 7 is not in the catalogue"));

  auto* shop = PanelShop::Instance();
  ASSERT_TRUE(shop);
  auto* fd = FunctionDefine::Instance();
  EXPECT_EQ(fd->chargeSuccessCallBackParams1.count(), 1) << "subscribed once, at the scene's load";
  // The grant is chosen by id and its size is posision. Id 100 still pays gold, here 70, while
  // pack 104 pays gems, so this record checks the upper edge of the gold range.
  NetWork::Commodity hundred;
  hundred.id = 100;
  hundred.posision = 70;
  fd->OnChargeSucc(hundred);
  fd->OnChargeSucc(PanelShop::CommodityFor(104));
  EXPECT_EQ(gold, 70);
  EXPECT_EQ(gems, 1000);
  // Destroying the panel must also remove its success callback, or the next charge would call into
  // a dead object. The repeated call for pack 104 therefore leaves gems at 1000 instead of 2000.
  world->Destroy(shop->gameObject());
  Step();
  EXPECT_EQ(fd->chargeSuccessCallBackParams1.count(), 0);
  fd->OnChargeSucc(PanelShop::CommodityFor(104));
  EXPECT_EQ(gems, 1000);
}

TEST_F(Screens, TheEndCheckIsCaseSensitiveAndScriptsRunOnlyOnTheirPage) {
  WebViewParams p;
  p.sub_string = {"#grimward-pay-end"};
  EXPECT_TRUE(p.CheckChargeEnd("https://x.invalid/done#grimward-pay-end"));
  EXPECT_FALSE(p.CheckChargeEnd("https://x.invalid/done#Grimward-Pay-End"));
  EXPECT_FALSE(p.CheckChargeEnd(""));
  // Params without an end marker match no address; otherwise any page would count as the end of
  // the payment.
  EXPECT_FALSE(WebViewParams{}.CheckChargeEnd("https://x.invalid/done#grimward-pay-end"));

  p.javascripts = {{"/card/", "first"}, {"/card/form", "second"}, {"pay.", "third"}};
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://pay.invalid/card/form"), "first");
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://other.invalid/x?next=/card/"), "")
      << "a fragment in the query is anyone's";
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://other.invalid/x#/card/"), "");
  EXPECT_EQ(p.CheckEvaluateJavaScript("http://pay.invalid/card/form"), "") << "never on http";
  EXPECT_EQ(p.CheckEvaluateJavaScript("javascript:/card/"), "");
}

TEST_F(Screens, AReusedViewRunsThePageScriptOncePerLoadAndNeverOnErrorPages) {
  auto* canvas = WebViewCanvas::Instance();
  auto params = Page("PC1", 1);
  // Scripts travel base64 encoded and are decoded before they are added to the page, which is why
  // addedScripts shows the plain text. The fragment /pay/ occurs in the address that Page builds.
  params.javascripts = {{"/pay/", HelperFuncs::StringToBase64String("function all(){}")}};
  canvas->Show(PanelShop::CommodityFor(1), params);
  ASSERT_EQ(views.views.size(), 1u);
  auto* view = views.views[0];
  view->FinishLoad(200);
  // Showing the canvas again must not attach the load handler a second time. With two handlers the
  // second load would add the script twice, giving three added scripts in all instead of two.
  canvas->Show(PanelShop::CommodityFor(1), params);  // same view, shown again
  ASSERT_EQ(views.views.size(), 1u);
  view->FinishLoad(200);
  EXPECT_EQ(view->addedScripts.size(), 2u) << "handlers attached once";
  EXPECT_EQ(view->addedScripts.at(0), "function all(){}");
  // A failed load reaches the same handler, so the status has to be looked at before a script is
  // added.
  view->FinishLoad(404);
  EXPECT_EQ(view->addedScripts.size(), 2u) << "not on an error page";
  // Each added script is run through setTimeout.
  EXPECT_EQ(view->evaluatedScripts,
            (std::vector<std::string>{"setTimeout(all,1000);", "setTimeout(all,1000);"}));
}

TEST_F(Screens, AnAnswerForAnEarlierPageCreditsItsOwnPackAndLeavesTheNewPageAlone) {
  auto* canvas = WebViewCanvas::Instance();
  canvas->Show(PanelShop::CommodityFor(1), Page("PC1", 1));
  // Reaching the end address sends the order query; it does not credit anything by itself, because
  // an address is no proof of payment.
  canvas->CheckChargeEnd("https://pay.example.invalid/done#grimward-pay-end");
  Step();
  ASSERT_EQ(http.sent().size(), 1u);
  // Kept now because the answer is sent later, when another page is already on the canvas.
  const auto first = http.sent().back().id;
  EXPECT_NE(http.sent().back().spec.url.find("order_no=PC1"), std::string::npos);
  // PC1's query is still unanswered when PC2 takes over the canvas. The late answer has to be
  // settled by its own order, giving pack 1's 600 gold, not by what the canvas shows at that
  // moment, which would give 1000 gems.
  canvas->Show(PanelShop::CommodityFor(104), Page("PC2", 104));
  http.Respond(first, 200, PaidAnswer("PC1", "5"));
  Step(2);
  EXPECT_EQ(gold, 600);
  EXPECT_EQ(gems, 0);
  EXPECT_TRUE(canvas->gameObject().activeSelf()) << "the newer page stays open";
  // The canvas keeps the state of PC2: PC1's success must neither mark this purchase as done nor
  // replace its commodity.
  EXPECT_EQ(canvas->buyStatus(), 0);
  ASSERT_TRUE(canvas->commodity());
  EXPECT_EQ(canvas->commodity()->id, 104);
}

// Order queries sent so far, each once however many retries the answer took.
int Queries(const engine::FakeHttpClient& http) {
  int n = 0;
  for (const auto& s : http.sent())
    n += s.spec.url.find("client/orders/query") != std::string::npos;
  return n;
}

TEST_F(Screens, ANewOrderIsFirstAskedAfterThirtySecondsAndARefusedAnswerIsAskedAgain) {
  Page("PC1", 1);
  // 29 s after listing is just short of the 30 s first query; the two seconds that follow carry
  // the clock past it.
  Step(64 * 29);
  EXPECT_EQ(Queries(http), 0);
  Step(64 * 2);
  ASSERT_EQ(Queries(http), 1);
  // "Paid", but for another amount: refused, and asked again after the first back-off (10 s).
  http.Respond(http.sent().back().id, 200, PaidAnswer("PC1", "999"));
  Step(2);
  EXPECT_EQ(gold, 0);
  // About 9 s after the refusal, still inside the 10 s wait; two more seconds pass it. A refusal
  // is not counted like a "not paid yet" answer, which would make the wait 20 s.
  Step(64 * 9);
  EXPECT_EQ(Queries(http), 1);
  Step(64 * 2);
  ASSERT_EQ(Queries(http), 2);
  http.Respond(http.sent().back().id, 200,
               PaidAnswer("PC1", std::to_string(PanelShop::CommodityFor(1).amount)));
  Step(2);
  EXPECT_EQ(gold, PanelShop::CommodityFor(1).posision);
}

TEST_F(Screens, AnOrderPaidInThePageIsNotAskedAboutAgain) {
  auto* canvas = WebViewCanvas::Instance();
  canvas->Show(PanelShop::CommodityFor(104), Page("PC1", 104));
  // The page sends this query, and its paid answer closes the order in the ledger too, so the
  // ledger's own timer finds nothing left to ask about.
  canvas->CheckChargeEnd("https://pay.example.invalid/done#grimward-pay-end");
  Step();
  ASSERT_EQ(Queries(http), 1);
  http.Respond(http.sent().back().id, 200, PaidAnswer("PC1", "100"));
  Step(2);
  ASSERT_EQ(gems, 1000);
  // Past the ledger's first automatic query and a few back-off rounds, and a return from
  // the background.
  Step(64 * 120);
  world->SendAppPause(true);
  world->SendAppPause(false);
  Step(64 * 10);
  EXPECT_EQ(Queries(http), 1);
  EXPECT_EQ(gems, 1000);
}

TEST_F(Screens, AReturnFromTheSystemBrowserAsksOnceAndAnOpenOrderKeepsBeingAsked) {
  auto* canvas = WebViewCanvas::Instance();
  canvas->Show(PanelShop::CommodityFor(2), Page("PC3", 2));
  ASSERT_EQ(views.views.size(), 1u);
  // Marks the page as handed to the system browser, so the canvas cannot see the end address and
  // has to ask when the game returns from the background.
  views.views.back()->external = true;
  world->SendAppPause(true);
  Step();
  world->SendAppPause(false);
  Step(3);
  // Both the page and the ledger react to the return, but one order may have just one query out at
  // a time.
  ASSERT_EQ(Queries(http), 1) << "the page and the ledger each asked on the return";
  EXPECT_NE(http.sent().back().spec.url.find("pay_status=0"), std::string::npos)
      << "the page's own query, which closes it";
  // Not paid yet: the ledger asks again later, one query at a time.
  http.Respond(http.sent().back().id, 200,
               R"({"status":1,"data":{"order_no":"PC3","app_order_id":"app-PC3","status":1}})");
  Step(2);
  EXPECT_EQ(gold, 0);
  // After one "not paid yet" answer the back-off is 20 s, so 35 s bring the next query. It stays
  // unanswered, and that holds back further ones, from the timer as well as from the return below.
  Step(64 * 35);
  ASSERT_EQ(Queries(http), 2);
  world->SendAppPause(true);
  world->SendAppPause(false);
  Step(3);
  EXPECT_EQ(Queries(http), 2) << "a query for the order is still out";
  http.Respond(http.sent().back().id, 200, PaidAnswer("PC3", "10"));
  Step(2);
  EXPECT_EQ(gold, 1200);
  Step(64 * 120);
  EXPECT_EQ(Queries(http), 2);
}

TEST_F(Screens, APaidAnswerForAnotherOrderOrAmountCreditsNothing) {
  auto* ledger = OrderLedger::Instance();
  Page("PC7", 2);
  // Each answer reports status 3, paid, but has a field that does not fit PC7: another order
  // number, another app order id, 500 instead of pack 2's price of 10, or an empty amount. A
  // missing amount must count as a mismatch, not as nothing to compare.
  const std::pair<std::string, std::string> forged[] = {
      {R"({"status":1,"data":{"order_no":"PC8","app_order_id":"app-PC7","amount":"10","status":3}})",
       "order"},
      {R"({"status":1,"data":{"order_no":"PC7","app_order_id":"app-PC8","amount":"10","status":3}})",
       "app order"},
      {R"({"status":1,"data":{"order_no":"PC7","app_order_id":"app-PC7","amount":"500","status":3}})",
       "amount"},
      {R"({"status":1,"data":{"order_no":"PC7","app_order_id":"app-PC7","amount":"","status":3}})",
       "no amount"},
  };
  for (const auto& [text, what] : forged) {
    auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
    EXPECT_EQ(ledger->SettlePayC("PC7", answer), OrderLedger::Outcome::Refused) << what;
  }
  // PC9 was never listed, so there is no saved pack or amount to check the answer against, and it
  // is refused.
  auto unlisted = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
      PaidAnswer("PC9", "10"));
  EXPECT_EQ(ledger->SettlePayC("PC9", unlisted), OrderLedger::Outcome::Refused);
  EXPECT_EQ(gold + gems, 0);
  // Amounts are compared by value, not as text: "10.00" matches the price 10. None of the refusals
  // above closed the order, so this answer can still credit it.
  auto real = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
      PaidAnswer("PC7", "10.00"));
  EXPECT_EQ(ledger->SettlePayC("PC7", real), OrderLedger::Outcome::Credited);
  EXPECT_EQ(ledger->SettlePayC("PC7", real), OrderLedger::Outcome::AlreadyCredited);
  EXPECT_EQ(gold, 1200);
  // A cancelled order is dropped from the ledger.
  Page("PC10", 3);
  auto cancelled = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
      R"({"status":1,"data":{"order_no":"PC10","status":9}})");
  EXPECT_EQ(ledger->SettlePayC("PC10", cancelled), OrderLedger::Outcome::Failed);
  EXPECT_EQ(ledger->OpenCount(), 0);
}

TEST_F(Screens, OnlyTheNewestCreditedOrdersAreKeptAndARepeatOfOneIsNotCreditedAgain) {
  auto* ledger = OrderLedger::Instance();
  auto paid = [&](const std::string& ref) {
    return NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
        PaidAnswer(ref, "10"));
  };
  // One more credited order than the ledger keeps, so exactly one, PC0, has to go.
  const int total = static_cast<int>(OrderLedger::kKeepCredited) + 1;
  for (int i = 0; i < total; ++i) {
    const std::string ref = "PC" + std::to_string(i);
    Page(ref, 2);
    ASSERT_EQ(ledger->SettlePayC(ref, paid(ref)), OrderLedger::Outcome::Credited) << ref;
  }
  // An open order is never pushed out by credited ones.
  Page("PCopen", 2);
  EXPECT_EQ(gold, 1200 * total);
  auto orders = ledger->Orders();
  // The limit counts credited orders alone: kKeepCredited of them plus the open one.
  ASSERT_EQ(orders.size(), OrderLedger::kKeepCredited + 1);
  EXPECT_EQ(orders.front().ref, "PC1") << "the oldest credited order is the one dropped";
  EXPECT_EQ(orders[orders.size() - 2].ref, "PC" + std::to_string(total - 1));
  EXPECT_EQ(orders.back().ref, "PCopen");
  EXPECT_EQ(ledger->OpenCount(), 1);

  // A late repeat of a kept order credits nothing; one of the dropped order is not listed.
  const std::pair<std::string, OrderLedger::Outcome> repeats[] = {
      {"PC1", OrderLedger::Outcome::AlreadyCredited},
      {"PC" + std::to_string(total - 1), OrderLedger::Outcome::AlreadyCredited},
      {"PC0", OrderLedger::Outcome::Refused},
  };
  // A repeat is recognised by the saved entry. Once PC0's entry is gone its answer is refused as
  // unlisted, so forgetting an old order cannot lead to a second credit.
  for (const auto& [ref, outcome] : repeats)
    EXPECT_EQ(ledger->SettlePayC(ref, paid(ref)), outcome) << ref;
  EXPECT_EQ(gold, 1200 * total);
  EXPECT_EQ(ledger->Orders().size(), OrderLedger::kKeepCredited + 1);
}

TEST_F(Screens, ADroppedOrderIsGoneAfterARestart) {
  auto* ledger = OrderLedger::Instance();
  auto answer = [](const std::string& ref, int status) {
    return NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
        R"({"status":1,"data":{"order_no":")" + ref + R"(","status":)" + std::to_string(status) +
        "}}");
  };
  // Each pair is a final state and the number of the answer that ends the order; earlier answers
  // would have to leave it open. With 1, the loop for earlier answers does not run and the first
  // answer fails the order.
  const std::pair<int, int> cases[] = {
      {static_cast<int>(NetWorkPayC::QueryOrderState::PayCancel), 1},
      {static_cast<int>(NetWorkPayC::QueryOrderState::PayFailed), 1},
  };
  for (const auto& [status, answers] : cases) {
    SCOPED_TRACE(status);
    Page("PCdrop", 3);
    Page("PCkeep", 2);
    // Restarting straight after listing shows that listing saves at once, without waiting for a
    // later frame.
    store.Restart();
    ASSERT_EQ(ledger->OpenCount(), 2) << "both orders were saved when listed";
    for (int i = 0; i + 1 < answers; ++i)
      EXPECT_EQ(ledger->SettlePayC("PCdrop", answer("PCdrop", status)), OrderLedger::Outcome::Open);
    EXPECT_EQ(ledger->SettlePayC("PCdrop", answer("PCdrop", status)), OrderLedger::Outcome::Failed);
    // The removal has to be saved as well, or the dropped order would come back here and be asked
    // about again. PCkeep shows that just the one entry was taken out.
    store.Restart();
    auto orders = ledger->Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].ref, "PCkeep");
    // Empties the save for the next case, which lists the same two references again and expects
    // exactly two open orders.
    store.DeleteAll();
    store.Save();
  }
  EXPECT_EQ(gold + gems, 0);
}

// A wallet or bank app may approve long after: "not paid yet" however often keeps the order.
TEST_F(Screens, AnOrderNotPaidYetStaysOpenHoweverOftenItWasAsked) {
  auto* ledger = OrderLedger::Instance();
  Page("PCslow", 3);
  // Status 0 is an order that was created but not paid. Such an answer raises the order's query
  // count and changes nothing else about its state.
  const auto created = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
      R"({"status":1,"data":{"order_no":"PCslow","status":0}})");
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(ledger->SettlePayC("PCslow", created), OrderLedger::Outcome::Open) << i;
  // The count must survive a restart together with the order, because the back-off goes on from
  // it.
  store.Restart();
  ASSERT_EQ(ledger->Orders().size(), 1u);
  EXPECT_EQ(ledger->Orders()[0].state, "launched");
  EXPECT_EQ(ledger->Orders()[0].queries, 100);
}

TEST_F(Screens, AGameServerCommitCreditsOnlyItsOwnOrderAndPack) {
  auto* ledger = OrderLedger::Instance();
  // A game server order has no app order id; its commit answer is checked against the reference
  // and the pack instead.
  payment::ListOrder(payment::MakeOrder("gs_7", OrderLedger::kBS, "paypal", "", "USD",
                                        PanelShop::CommodityFor(5)));
  auto data = [](const char* order, int pack, int status) {
    NetWork::ChargeWebviewCommitResponse_Data d;
    d.order_id = order;
    d.charge_id = pack;
    d.status = status;
    return d;
  };
  // The order of these checks matters: the four answers that must not credit come first, and gold
  // is still 0 with the order open before the matching one arrives. Another order or pack is
  // refused. A non-zero code leaves the order open even when the data says paid, and so does a
  // status other than 3.
  EXPECT_EQ(ledger->SettleBS("gs_7", 0, data("gs_8", 5, 3)), OrderLedger::Outcome::Refused);
  EXPECT_EQ(ledger->SettleBS("gs_7", 0, data("gs_7", 6, 3)), OrderLedger::Outcome::Refused);
  EXPECT_EQ(ledger->SettleBS("gs_7", 1129, data("gs_7", 5, 3)), OrderLedger::Outcome::Open);
  EXPECT_EQ(ledger->SettleBS("gs_7", 0, data("gs_7", 5, 1)), OrderLedger::Outcome::Open);
  EXPECT_EQ(gold, 0);
  EXPECT_EQ(ledger->OpenCount(), 1);
  EXPECT_EQ(ledger->SettleBS("gs_7", 0, data("gs_7", 5, 3)), OrderLedger::Outcome::Credited);
  EXPECT_EQ(ledger->SettleBS("gs_7", 0, data("gs_7", 5, 3)), OrderLedger::Outcome::AlreadyCredited);
  EXPECT_EQ(gold, 12000);
}

TEST_F(Screens, ACorruptLedgerIsKeptAsideAndStartsEmpty) {
  // Set after the world was built, so the ledger has to read the store when it is asked. It then
  // treats the unreadable text as an empty list and copies it to a second key, so the next save
  // cannot destroy it.
  store.SetString(OrderLedger::kKey, "{not json");
  EXPECT_EQ(OrderLedger::Instance()->OpenCount(), 0);
  EXPECT_EQ(store.GetString("PendingOrders.corrupt"), "{not json");
}

TEST(SupportEmail, DeviceTextsCannotAddHeadersOrCutTheBody) {
  // Version, model and system texts come from the device and may hold characters with a meaning in
  // a mailto address: & and = could add a header, # or ? could cut the address short. They have to
  // be percent-encoded, so & becomes %26, = becomes %3D and @ becomes %40.
  std::string a = support::MailtoAddress("help@grimward.invalid", 23456, "1.0&cc=x@evil.invalid",
                                         "Model #5?to=y", "Linux 6.1\nX");
  // rfind with position 0 tests for a prefix: the recipient and subject come first, then the
  // player's id and an encoded line break.
  EXPECT_EQ(a.rfind("mailto:help@grimward.invalid?subject=Contact%20us&body=ID%3A23456%0D%0A", 0),
            0u)
      << a;
  EXPECT_EQ(a.find("&cc"), std::string::npos);
  EXPECT_EQ(a.find('#'), std::string::npos);
  EXPECT_EQ(a.find("?to"), std::string::npos);
  EXPECT_NE(a.find("1.0%26cc%3Dx%40evil.invalid"), std::string::npos);
  // An unusable recipient gives an empty result instead of a repaired address: empty, without @,
  // with more than one @, with a query of its own, or with a line break.
  for (const char* bad : {"", "help", "a@b@c", "help@x.invalid?cc=evil@x", "help@x.invalid\n"})
    EXPECT_EQ(support::MailtoAddress(bad, 1, "v", "m", "o"), "") << bad;
}

TEST_F(Screens, TheWaitingOverlayKeepsOneElementPerKey) {
  auto* overlay = WaittingUI::Instance();
  ASSERT_TRUE(overlay);
  overlay->Show("PayC_DepositInfoUI", nullptr, "Paying");
  // Showing a key again reuses its element, even with an empty text.
  overlay->Show("PayC_DepositInfoUI", nullptr, "");
  EXPECT_EQ(overlay->cells.size(), 1u);
  EXPECT_EQ(overlay->Showing(), std::vector<std::string>{"PayC_DepositInfoUI"});
  overlay->Hide("never-shown");
  // One Hide is enough for a key shown twice, since shows are not counted; hiding a key that was
  // never shown has no effect.
  overlay->Hide("PayC_DepositInfoUI");
  EXPECT_TRUE(overlay->Showing().empty());
}

}  // namespace
