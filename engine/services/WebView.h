#pragma once
// The in-app web view: one native view per host object, made by a factory the front end
// provides. Events are queued by the backend and delivered in the network phase.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Signal.h"

namespace engine {

class GameObject;

struct WebScriptResult {
  std::string code;  // "0" means success
  std::string identifier, data;
};

class WebView {
 public:
  virtual ~WebView() = default;
  virtual void Load(std::string url) = 0;
  virtual std::string Url() const = 0;
  virtual void GoBack() = 0;
  virtual void Stop() = 0;
  virtual void CleanCache() = 0;
  virtual void Hide(float seconds) = 0;
  virtual void SetSpinnerWhileLoading(bool on) = 0;
  virtual void SetBackgroundColor(Color c) = 0;
  virtual void AddJavaScript(std::string js, std::function<void(const WebScriptResult&)> done) = 0;
  virtual void EvaluateJavaScript(std::string js,
                                  std::function<void(const WebScriptResult&)> done) = 0;
  // True when the page shows outside the game (the system browser): the game cannot see its
  // address, so the payment is confirmed when the player comes back.
  virtual bool External() const { return false; }

  Signal<const std::string&> onPageStarted;
  Signal<int, const std::string&> onPageFinished;  // status code, address
  Signal<int, const std::string&> onPageError;     // error code, message
  Signal<float> onProgress;
  Signal<const std::string&> onMessage;
  Signal<const std::string&> onDownloadStarted, onDownloadFinished;
  std::function<bool()> onShouldClose;
};

class WebViewFactory {
 public:
  virtual ~WebViewFactory() = default;
  virtual std::unique_ptr<WebView> Create(GameObject& host) = 0;
  // Trusts this PEM certificate for 127.0.0.1 (the dev server; loopback tests only).
  virtual void TrustLoopbackCertificate(const std::string&) {}
};

// A web view that loads nothing: it records what it was asked and lets a test play the
// page's events. Scripts complete with the result the test sets.
class FakeWebView : public WebView {
 public:
  void Load(std::string url) override;
  std::string Url() const override { return url_; }
  void GoBack() override;
  void Stop() override { ++stops; }
  void CleanCache() override { ++cacheCleans; }
  void Hide(float seconds) override { hiddenFor.push_back(seconds); }
  void SetSpinnerWhileLoading(bool on) override { spinner = on; }
  void SetBackgroundColor(Color c) override { background = c; }
  void AddJavaScript(std::string js, std::function<void(const WebScriptResult&)> done) override;
  void EvaluateJavaScript(std::string js,
                          std::function<void(const WebScriptResult&)> done) override;

  // Plays a page load: started, then finished with the status.
  void FinishLoad(int status = 200);
  bool External() const override { return external; }

  std::vector<std::string> loaded, addedScripts, evaluatedScripts;
  std::vector<float> hiddenFor;
  int stops = 0, cacheCleans = 0;
  bool spinner = false;
  bool external = false;
  Color background;
  WebScriptResult scriptResult{"0", "", ""};

 private:
  std::string url_;
  std::vector<std::string> history_;
};

// Hands out fake views and keeps them for the test to drive.
class FakeWebViewFactory : public WebViewFactory {
 public:
  std::unique_ptr<WebView> Create(GameObject& host) override;
  std::vector<FakeWebView*> views;  // owned by their hosts
};

}  // namespace engine
