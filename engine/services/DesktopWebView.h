#pragma once
// The web view backends of the desktop game:
//  - WebKitGTK (built with GRIMWARD_WEBKIT when libwebkit2gtk-4.1 is present): each view is
//    a second top-level window, pumped from the game loop's network phase;
//  - the system browser: the page opens outside the game (xdg-open), so the view cannot see
//    its address; the payment is confirmed when the player comes back.

#include <memory>
#include <string>

#include "engine/services/WebView.h"

namespace engine {

class SystemBrowserWebView : public WebView {
 public:
  void Load(std::string url) override;
  std::string Url() const override { return url_; }
  void GoBack() override {}
  void Stop() override {}
  void CleanCache() override {}
  void Hide(float) override {}
  void SetSpinnerWhileLoading(bool) override {}
  void SetBackgroundColor(Color) override {}
  // Pages outside the game run no scripts of ours.
  void AddJavaScript(std::string, std::function<void(const WebScriptResult&)> done) override;
  void EvaluateJavaScript(std::string, std::function<void(const WebScriptResult&)> done) override;
  bool External() const override { return true; }

 private:
  std::string url_;
};

class SystemBrowserWebViewFactory : public WebViewFactory {
 public:
  std::unique_ptr<WebView> Create(GameObject& host) override;
};

// True when this build has the WebKitGTK backend.
bool WebKitBackendBuilt();
// The WebKitGTK factory when it is built and a display is there; otherwise nullptr.
std::unique_ptr<WebViewFactory> MakeWebKitWebViewFactory();
// WebKitGTK where it works, else the system browser.
std::unique_ptr<WebViewFactory> MakeDesktopWebViewFactory();

}  // namespace engine
