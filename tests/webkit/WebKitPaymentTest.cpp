// The real WebKitGTK backend under Xvfb against the dev server: a PayPal pack is bought in the
// payment page up to the end address, and the order is credited once. Skipped (with the
// reason) where the backend is not built or no X server can be started; every wait has a
// deadline, so it cannot hang a run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "../store/DevServerProcess.h"
#include "XvfbProcess.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/services/DesktopWebView.h"
#include "store/common/OrderLedger.h"
#include "store/ui/PanelShop.h"
#include "store/ui/StoreScreens.h"
#include "store/ui/WebViewCanvas.h"

namespace {
using namespace storetest;

TEST(WebKitPayment, APackIsBoughtInTheRealPaymentPageUpToItsEndAddress) {
  if (!engine::WebKitBackendBuilt())
    GTEST_SKIP() << "built without the WebKitGTK backend (needs libwebkit2gtk-4.1-dev and "
                    "-DGRIMWARD_WEBKIT=ON)";
  Xvfb x;
  std::string why;
  if (!x.Start(why)) GTEST_SKIP() << "no X server for the web view: " << why;
  auto factory = engine::MakeWebKitWebViewFactory();
  if (!factory) GTEST_SKIP() << "GTK could not open the Xvfb display";

  DevServerProcess* server = StartSuiteServer();
  ASSERT_TRUE(server);
  factory->TrustLoopbackCertificate(server->certPath);
  AppSettings settings = TestSettings(server->base);
  settings.caFile = server->certPath;
  engine::CurlHttpClient http(engine::CurlHttpOptions{settings.caFile});
  engine::MemorySettingsStore store;
  engine::FakeDevice device;
  device.SetUnixMilliseconds(RealUnixMs());
  engine::Services services;
  services.store = &store;
  services.device = &device;
  services.http = &http;
  services.webViews = factory.get();
  int gems = 0;
  PanelShop::wallet.ChangeGem = [&](int v) { gems += v; };
  {
    engine::World world(services);
    ServerTimeTool::Reset();
    storeui::BuildServices(world, settings);
    storeui::BuildOverlay(world);
    auto& root = world.CreateEmpty("GameRoot");
    auto& panel = world.CreateEmpty("PanelShop");
    storeui::BuildShopPanel(world, panel, root);
    world.Step(kStep);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto runUntil = [&](auto done) {
      while (!done() && std::chrono::steady_clock::now() < deadline) {
        world.Step(kStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return done();
    };
    auto click = [&](const char* path) {
      auto* b = world.Find(path)->GetComponent<engine::Button>();
      world.QueueInput([b] { b->Click(); });
      world.Step(kStep);
    };
    click("PanelShop/Items/ShopItem104");
    click("StoreCanvas/DepositInfoUI/No_Main/Info/Channels/paypal");
    auto* canvas = WebViewCanvas::Instance();
    ASSERT_TRUE(runUntil([&] {
      return canvas->currPageFinishedUrl.find("/pay/PC") != std::string::npos;
    })) << "the payment page never loaded: "
        << canvas->currPageStartedUrl;
    ASSERT_TRUE(canvas->webView());
    // The player presses Pay in the page; the server sends it on to the end address.
    canvas->webView()->EvaluateJavaScript("document.querySelector('form').submit();", nullptr);
    ASSERT_TRUE(runUntil([&] { return gems > 0; }))
        << "not credited; the page was at " << canvas->currPageFinishedUrl;
    // The page's own end address confirmed it, before the ledger's first automatic query.
    EXPECT_LT(world.time().time(), OrderLedger::kFirstQuery);
    EXPECT_FALSE(canvas->webView()) << "the page closes once paid";
    EXPECT_EQ(gems, 1000);
    EXPECT_EQ(OrderLedger::Instance()->Orders().at(0).state, "credited");
    for (int i = 0; i < 64; ++i) world.Step(kStep);
    EXPECT_EQ(gems, 1000);
  }
  PanelShop::wallet = {};
  StopSuiteServer(server);
}

}  // namespace
