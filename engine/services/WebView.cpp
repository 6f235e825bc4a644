/*
 * Test double for the web view: loads nothing, keeps the current address plus a back stack, and
 * runs script callbacks synchronously with the preset result.
 */
#include "engine/services/WebView.h"

namespace engine {

void FakeWebView::Load(std::string url) {
  if (!url_.empty()) history_.push_back(url_);
  url_ = url;
  // Moved last, because the address is still copied into url_ above.
  loaded.push_back(std::move(url));
}

void FakeWebView::GoBack() {
  // With no earlier address the current one stays.
  if (history_.empty()) return;
  url_ = history_.back();
  history_.pop_back();
}

void FakeWebView::AddJavaScript(std::string js, std::function<void(const WebScriptResult&)> done) {
  addedScripts.push_back(std::move(js));
  if (done) done(scriptResult);
}

void FakeWebView::EvaluateJavaScript(std::string js,
                                     std::function<void(const WebScriptResult&)> done) {
  evaluatedScripts.push_back(std::move(js));
  if (done) done(scriptResult);
}

void FakeWebView::FinishLoad(int status) {
  onPageStarted.Invoke(url_);
  onPageFinished.Invoke(status, url_);
}

std::unique_ptr<WebView> FakeWebViewFactory::Create(GameObject&) {
  auto view = std::make_unique<FakeWebView>();
  // The raw pointer dangles once the host destroys its view.
  views.push_back(view.get());
  return view;
}

}  // namespace engine
