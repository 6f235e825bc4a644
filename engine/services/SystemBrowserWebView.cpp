/*
 * Opens payment pages in the user's own browser when no embedded web view can be made, and picks
 * between the two kinds of factory. Once the address is handed over, the game has no hold on the
 * page, so script requests are answered with an error.
 */
#include "engine/services/DesktopOpener.h"
#include "engine/services/DesktopWebView.h"
#include "engine/services/Log.h"

namespace engine {

void SystemBrowserWebView::Load(std::string url) {
  url_ = std::move(url);
  // A payment page is only ever https; a mail address has no business here.
  if (!url_.starts_with("https://")) {
    Log().Error("system browser: refusing an address that is not https");
    return;
  }
  OpenWithDesktop(url_);
}

void SystemBrowserWebView::AddJavaScript(std::string,
                                         std::function<void(const WebScriptResult&)> done) {
  // The callback runs before this method returns, unlike in the WebKit view, which queues it.
  if (done) done({"1", "system-browser", "scripts do not run outside the game"});
}

void SystemBrowserWebView::EvaluateJavaScript(std::string,
                                              std::function<void(const WebScriptResult&)> done) {
  if (done) done({"1", "system-browser", "scripts do not run outside the game"});
}

std::unique_ptr<WebView> SystemBrowserWebViewFactory::Create(GameObject&) {
  return std::make_unique<SystemBrowserWebView>();
}

std::unique_ptr<WebViewFactory> MakeDesktopWebViewFactory() {
  // Null means that WebKit is not built in or that GTK found no display.
  if (auto webkit = MakeWebKitWebViewFactory()) return webkit;
  return std::make_unique<SystemBrowserWebViewFactory>();
}

#if !GRIMWARD_HAS_WEBKIT
// These stand in for the WebKit versions, so the selection above links in both kinds of build.
bool WebKitBackendBuilt() { return false; }
std::unique_ptr<WebViewFactory> MakeWebKitWebViewFactory() { return nullptr; }
#endif

}  // namespace engine
