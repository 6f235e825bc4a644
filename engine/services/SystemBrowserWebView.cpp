#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "engine/services/DesktopWebView.h"
#include "engine/services/Log.h"

extern char** environ;

namespace engine {

bool OpenInSystemBrowser(const std::string& url) {
  // Only a plain https:// address goes to another program, and never through a shell.
  if (url.rfind("https://", 0) != 0 || url.find_first_of(" \t\r\n\"'\\`") != std::string::npos) {
    Log().Error("system browser: refusing an address that is not plain https");
    return false;
  }
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()),
                             nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
    Log().Error("system browser: xdg-open could not be started");
    return false;
  }
  // xdg-open may run as long as the browser does: never wait for it on the game loop, only
  // reap the ones that have ended.
  static std::vector<pid_t> started;
  started.push_back(pid);
  std::erase_if(started, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
  return true;
}

void SystemBrowserWebView::Load(std::string url) {
  url_ = std::move(url);
  OpenInSystemBrowser(url_);
}

void SystemBrowserWebView::AddJavaScript(std::string,
                                         std::function<void(const WebScriptResult&)> done) {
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
  if (auto webkit = MakeWebKitWebViewFactory()) return webkit;
  return std::make_unique<SystemBrowserWebViewFactory>();
}

#if !GRIMWARD_HAS_WEBKIT
bool WebKitBackendBuilt() { return false; }
std::unique_ptr<WebViewFactory> MakeWebKitWebViewFactory() { return nullptr; }
#endif

}  // namespace engine
