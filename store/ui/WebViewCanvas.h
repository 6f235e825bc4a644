#pragma once
// The in-app payment page: opens the payment address in the web view, runs the page script
// delivered with the payment on its page, watches the address once a second, and when the
// address carries an end-of-payment fragment (or the page is closed) asks the server whether
// the order is paid. Every answer settles through the order ledger, which alone credits.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/WebView.h"
#include "engine/ui/Widgets.h"
#include "store/common/StoreInstanceBase.h"
#include "store/messages/Commodity.h"
#include "store/messages/JavaScript.h"

namespace NetWork {
struct ChargeWebviewCommitResponse_Data;
}

struct WebViewParams {
  std::string deposite_type;
  int charge_id = 0;
  std::string order_id;
  std::string order_no;
  std::string channel;
  std::string url;
  std::string currency;
  std::vector<std::string> sub_string;
  std::vector<NetWork::JavaScript> javascripts;

  // Each script arrives as Base64 text.
  void DeBase64JS();
  // True when target is non-empty and contains (case-sensitively) one of the end fragments.
  bool CheckChargeEnd(const std::string& _target) const;
  // The first script whose fragment the page's host and path contain, on https pages only
  // (never on the query or fragment, where anyone can put text); "" when none.
  std::string CheckEvaluateJavaScript(const std::string& _target) const;
  std::string JavaScriptsToString() const;
};

class WebViewCanvas : public StoreInstanceBase<WebViewCanvas> {
 public:
  engine::Ref<engine::GameObject> gob_MobilePlatform, webViewTemp, gob_Editor;
  engine::Ref<engine::InputField> inputField, if_order_id, if_end_url, if_url_params, if_js;
  engine::Ref<engine::Label> desc;
  std::string currPageStartedUrl, currPageFinishedUrl;

  void Show(const NetWork::Commodity& _commodity, WebViewParams _params);
  void OnClose(bool _dis);
  void ConfirmCommit(const std::string& order_no, int pay_status, const std::string& end_url,
                     const std::string& url_params);
  void CheckChargeEnd(const std::string& url);
  void OnGo();
  void OnBack();
  void OnCommit();

  // The state of the page on show: 0 open, 1 confirmation sent, 2 answered, 3 handled.
  int buyStatus() const { return page_ ? page_->buyStatus : 0; }
  engine::WebView* webView() const { return view_.get(); }
  const NetWork::Commodity* commodity() const { return page_ ? &page_->commodity : nullptr; }

 protected:
  void OnInstanceAwake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  // One payment page: its own pack, parameters and confirmation state, which its answers
  // use even when a newer page has replaced it.
  struct Page {
    int serial = 0;
    NetWork::Commodity commodity;
    WebViewParams params;
    int buyStatus = 0;
    bool payCenter = true;
    std::string Ref() const { return payCenter ? params.order_no : params.order_id; }
  };
  void AutoCreateWebView();
  void AttachHandlers(engine::WebView& view);
  void ConfirmCommit_PayC(const std::shared_ptr<Page>& page, int pay_status);
  void ConfirmCommit_BS(const std::shared_ptr<Page>& page, const std::string& end_url,
                        const std::string& url_params);
  void ConfirmResult_PayC(const std::shared_ptr<Page>& page, bool paid);
  void ConfirmResult_BS(const std::shared_ptr<Page>& page, bool paid);
  void AfterConfirmSent();
  void FinishPage(const std::shared_ptr<Page>& page);
  void PageFinished(int statusCode, const std::string& url);
  void ForgetView(bool destroy);
  std::string CurrentUrl() const;

  std::shared_ptr<Page> page_;
  int serial_ = 0;
  std::unique_ptr<engine::WebView> view_;
  engine::Ref<engine::GameObject> viewHost_;
  // Views let go of from inside their own events; freed on the next frame.
  std::vector<std::unique_ptr<engine::WebView>> retired_;
  bool inViewEvent_ = false;
  float poll_ = 0;
};
