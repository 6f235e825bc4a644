/*
 * Carries a payment from its address to the server's answer. Show makes a Page for it and loads
 * the address in a web view, or in the system browser when there is no web view factory. The poll
 * in Update, a return to the app, closing and the Commit button then lead to ConfirmCommit, which
 * picks one of two request routes by the Page's payCenter flag. buyStatus guards both routes: once
 * it is above 0, no second confirmation goes out for that Page. Answers hold their own shared_ptr
 * to the Page, so they still work after a newer one has replaced it in page_.
 */
#include "store/ui/WebViewCanvas.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"
#include "store/messages/ChargeWebviewCommitRequest.h"
#include "store/messages/ChargeWebviewCommitResponse.h"
#include "store/ui/CreditCardUI.h"
#include "store/ui/DepositInfoUI.h"
#include "store/ui/PaymentSteps.h"
#include "store/ui/UiFind.h"

using storeui::Child;
using storeui::ChildObject;
using storeui::OnClick;
using storeui::RefOf;

// ---- WebViewParams

void WebViewParams::DeBase64JS() {
  // Decodes in place, so it must run just once for a given set of params; a second run would take
  // plain script text for Base64. Show calls it on the Page's own copy.
  for (auto& js : javascripts) js.script = HelperFuncs::Base64StringToString(js.script);
}

bool WebViewParams::CheckChargeEnd(const std::string& _target) const {
  if (_target.empty()) return false;
  // Empty fragments are skipped because find("") succeeds at position 0 of any string and would
  // end the payment at the first poll. With {"", "/done"}, a target holding "/shop/done" matches
  // and one holding "/shop/form" does not.
  for (const auto& s : sub_string)
    if (!s.empty() && _target.find(s) != std::string::npos) return true;
  return false;
}

std::string WebViewParams::CheckEvaluateJavaScript(const std::string& _target) const {
  const std::string hostPath = payment::HostAndPath(_target);
  if (hostPath.empty()) return "";
  // List order decides when several fragments match: with "pay" ahead of "pay/card", a path
  // holding "pay/card" gets the script of "pay", so the narrower fragment has to come first.
  for (const auto& js : javascripts)
    if (!js.sub_string.empty() && hostPath.find(js.sub_string) != std::string::npos)
      return js.script;
  return "";
}

std::string WebViewParams::JavaScriptsToString() const {
  std::string out;
  for (const auto& js : javascripts)
    out += " <size=36><color=#ff0000ff>sub_string=" + js.sub_string +
           "</color></size>\nscript=" + js.script + "\n";
  return out;
}

// ---- WebViewCanvas

void WebViewCanvas::OnInstanceAwake() {
  auto& root = gameObject();
  if (auto* mobile = ChildObject(root, "MobilePlatform")) {
    gob_MobilePlatform = mobile->ref();
    if (auto* temp = ChildObject(*mobile, "WebViewTemp")) webViewTemp = temp->ref();
    inputField = RefOf(Child<engine::InputField>(*mobile, "Toolbar/InputField"));
    desc = RefOf(Child<engine::Label>(*mobile, "Toolbar/DescScrollView/Viewport/Content"));
    OnClick(*mobile, "Toolbar/Go", [this] { OnGo(); });
    OnClick(*mobile, "Toolbar/Back", [this] { OnBack(); });
    OnClick(*mobile, "Toolbar/Close", [this] { OnClose(true); });
    // The player never steers the payment view: no address field, Go, Back or page text.
    for (const char* path :
         {"Toolbar/InputField", "Toolbar/Go", "Toolbar/Back", "Toolbar/DescScrollView"})
      if (auto* go = ChildObject(*mobile, path)) go->SetActive(false);
  }
  if (auto* editor = ChildObject(root, "Editor")) {
#if GRIMWARD_DEV_TOOLS
    // These handles are filled only here, so in a build without GRIMWARD_DEV_TOOLS they stay empty
    // and the tests on them in Show and OnCommit pass over the panel.
    gob_Editor = editor->ref();
    if_order_id = RefOf(Child<engine::InputField>(*editor, "order_id"));
    if_end_url = RefOf(Child<engine::InputField>(*editor, "end_url"));
    if_url_params = RefOf(Child<engine::InputField>(*editor, "url_params"));
    if_js = RefOf(Child<engine::InputField>(*editor, "js"));
    OnClick(*editor, "Commit", [this] { OnCommit(); });
    OnClick(*editor, "Close", [this] { OnClose(true); });
    OnClick(*editor, "Copy", [this] {
      // page_ is read when the button is pressed, not when it is wired, so the copy comes from the
      // page on show at that moment, and only from its first script.
      if (page_ && !page_->params.javascripts.empty())
        HelperFuncs::Device().SetClipboard(page_->params.javascripts.front().script);
    });
#else
    // The development panel shows decrypted page scripts: never in a player's build.
    world().Destroy(*editor);
#endif
  }
  // The canvas stays inactive from here until Show switches it on.
  gameObject().SetActive(false);
}

void WebViewCanvas::Show(const NetWork::Commodity& _commodity, WebViewParams _params) {
  auto page = std::make_shared<Page>();
  page->serial = ++serial_;
  page->commodity = _commodity;
  page->params = std::move(_params);
  page->params.DeBase64JS();
  // A card payment, and every payment with a pay-center order number, is the pay center's.
  page->payCenter = !page->params.order_no.empty() || page->params.deposite_type == "credit_card";
  page_ = page;
  // Frees the views that ForgetView set aside during their own close event, so Show must not be
  // called from inside such an event.
  retired_.clear();
  currPageStartedUrl.clear();
  currPageFinishedUrl.clear();
  // Gives the new page a full second before its address is first checked.
  poll_ = 1;
  gameObject().SetActive(true);
  if (if_url_params) if_url_params->set_text("");

  const std::string& url = page->params.url;
  if (!payment::IsPaymentUrl(url)) {
    engine::Log().Error("WebViewCanvas: refusing a payment address that is not https ({})",
                        payment::Redacted(url));
    // page_ still points at this Page, so it is marked as handled: a later close or resume finds
    // buyStatus above 0 and asks the server nothing about a payment that was never opened.
    page->buyStatus = 3;
    gameObject().SetActive(false);
    if (auto* fd = FunctionDefine::Instance()) fd->OnChargeFailed(page->commodity, -1, "", false);
    return;
  }
  // Without a factory no view_ is made either, so Update has nothing to poll on this route.
  auto* factory = world().services().webViews;
  if (!factory) {
    // No web view here: the system browser shows the page, and the order is asked about
    // when the player comes back (resume or the close button).
    engine::Log().Info("WebViewCanvas: opening the payment in the system browser ({})",
                       payment::Redacted(url));
    HelperFuncs::Device().OpenURL(url);
    if (gob_Editor) {
      gob_Editor->SetActive(true);
      if (gob_MobilePlatform) gob_MobilePlatform->SetActive(false);
      if (if_order_id) if_order_id->set_text(page->params.order_id);
      if (if_end_url) if_end_url->set_text("");
      if (if_js) if_js->set_text(page->params.JavaScriptsToString());
    } else if (gob_MobilePlatform) {
      gob_MobilePlatform->SetActive(true);
    }
    return;
  }
  engine::Log().Info("WebViewCanvas: opening the payment page {}", payment::Redacted(url));
  if (gob_Editor) gob_Editor->SetActive(false);
  if (gob_MobilePlatform) gob_MobilePlatform->SetActive(true);
  AutoCreateWebView();
  if (view_) view_->Load(url);
}

// Makes a view only when view_ is empty, which is at the first payment and after each ForgetView.
// If the factory fails, view_ stays null, so callers have to test it afterwards.
void WebViewCanvas::AutoCreateWebView() {
  if (!view_) {
    auto* factory = world().services().webViews;
    // With a template the new view becomes its sibling; without one it goes straight under the
    // canvas.
    engine::Transform* parent =
        webViewTemp ? webViewTemp->transform().parent() : &gameObject().transform();
    auto& host = world().CreateEmpty("WebView", parent);
    host.transform().rect = engine::RectData{};
    viewHost_ = host.ref();
    view_ = factory->Create(host);
    if (!view_) {
      engine::Log().Error("WebViewCanvas: the web view could not be made");
      return;
    }
    // Handlers go on once per view, so a reused view never runs a page script twice.
    AttachHandlers(*view_);
  }
  engine::Log().Info("AutoCreateWebView success");
  view_->SetSpinnerWhileLoading(true);
  view_->SetBackgroundColor(engine::Color{1, 1, 1, 1});
}

// The handlers capture this directly, which relies on the canvas owning the views it makes,
// whether in view_ or in retired_.
void WebViewCanvas::AttachHandlers(engine::WebView& view) {
  view.onPageStarted.Add([this](const std::string& url) {
    currPageStartedUrl = url;
    if (desc) desc->text = "WebViewCanvas PageStarted: " + payment::Redacted(url);
    engine::Log().Info("WebViewCanvas PageStarted: {}", payment::Redacted(url));
  });
  view.onPageFinished.Add(
      [this](int status, const std::string& url) { PageFinished(status, url); });
  view.onDownloadStarted.Add([this](const std::string&) {
    // A payment page has nothing to download.
    engine::Log().Warning("WebViewCanvas: a download was refused");
    if (view_) view_->Stop();
  });
  view.onShouldClose = [this] {
    // While this is set the view's own code is still on the call stack. OnClose reaches
    // ForgetView, which then moves the view to retired_ rather than deleting it under the running
    // handler.
    inViewEvent_ = true;
    OnClose(false);
    inViewEvent_ = false;
    return true;
  };
}

// Works as a chain of callbacks: add the matching script, and once that gives code "0", have a
// timer start its function all() after 1000 ms. If the timer call fails, all() is called directly.
// A page that matches no script stops at the empty js.
void WebViewCanvas::PageFinished(int statusCode, const std::string& url) {
  currPageFinishedUrl = url;
  if (desc) desc->text = "WebViewCanvas PageFinished: " + payment::Redacted(url);
  engine::Log().Info("WebViewCanvas PageFinished: {} {}", statusCode, payment::Redacted(url));
  if (!page_ || !view_ || statusCode >= 400) return;  // never on an error page
  std::string js = page_->params.CheckEvaluateJavaScript(url);
  if (js.empty()) return;
  view_->AddJavaScript(js, [this](const engine::WebScriptResult& added) {
    if (added.code != "0") {
      engine::Log().Warning("WebViewCanvas: adding the page script failed: {} {}", added.identifier,
                            added.data);
      return;
    }
    // The answer arrives later, and the page may have been closed by then, so view_ is tested
    // again before each further call.
    if (!view_) return;
    view_->EvaluateJavaScript("setTimeout(all,1000);", [this](const engine::WebScriptResult& r) {
      if (r.code == "0" || !view_) return;
      engine::Log().Warning("WebViewCanvas: setTimeout(all) failed: {} {}", r.identifier, r.data);
      view_->EvaluateJavaScript("all();", [](const engine::WebScriptResult& now) {
        engine::Log().Info("WebViewCanvas: all() gave {}", now.code);
      });
    });
  });
}

void WebViewCanvas::Update() {
  if (!page_ || !view_) return;
  poll_ -= world().time().deltaTime();
  if (poll_ > 0) return;
  // Set back to 1 rather than raised by 1, so one long frame causes a single check and no burst of
  // them. With frames of 0.25 s, poll_ runs 0.75, 0.5, 0.25, 0 and the fourth frame checks.
  poll_ = 1;
  CheckChargeEnd(view_->Url());
}

// Asks only while buyStatus is 0 and there is no view_ or its External() is true; any other view
// is left to the poll in Update.
void WebViewCanvas::OnApplicationPause(bool paused) {
  // Back from the system browser: ask whether the order is paid.
  if (!paused && page_ && page_->buyStatus == 0 && (!view_ || view_->External()))
    ConfirmCommit(page_->Ref(), 0, "", "");
}

// Sends pay_status 1 because an end fragment was seen, where closing and resuming send 0.
void WebViewCanvas::CheckChargeEnd(const std::string& url) {
  if (!page_ || page_->buyStatus > 0) return;
  if (page_->params.CheckChargeEnd(url)) ConfirmCommit(page_->Ref(), 1, url, "");
}

void WebViewCanvas::ConfirmCommit(const std::string&, int pay_status, const std::string& end_url,
                                  const std::string& url_params) {
  // The reference always comes from the page itself, whose path decides the request.
  if (!page_) return;
  // Only the pay-center route passes pay_status on, and only the other one passes end_url and
  // url_params.
  if (page_->payCenter) {
    ConfirmCommit_PayC(page_, pay_status);
  } else {
    ConfirmCommit_BS(page_, end_url, url_params);
  }
}

// Hides the canvas while the answer is awaited. page_ and view_ are kept, and FinishPage lets the
// view go when the answer is in.
void WebViewCanvas::AfterConfirmSent() {
  if (view_) view_->Hide(0.4f);
  gameObject().SetActive(false);
}

void WebViewCanvas::ConfirmCommit_PayC(const std::shared_ptr<Page>& page, int pay_status) {
  if (page->buyStatus > 0) return;
  // Set before the query starts, so a close or a poll that comes before the answer cannot start a
  // second one.
  page->buyStatus = 1;
  auto self = engine::RefTo(*this);
  payment::QueryOrder(
      page->params.order_no, "WebViewCanvas", pay_status,
      [self, page](OrderLedger::Outcome outcome, const NetWorkPayC::QueryOrderResponse& answer) {
        page->buyStatus = 2;
        // Null when the canvas was destroyed while the query ran. The panel work is then skipped,
        // but a failure still reaches FunctionDefine.
        auto* canvas = self.get();
        // Both must hold to count as a failure: a query that reports an error while the ledger's
        // outcome is paid goes on as a paid order.
        if (answer.IsFailed() && !payment::Paid(outcome)) {
          HelperFuncs::ShowNotification(payment::kFailed);
          if (canvas) canvas->FinishPage(page);
          if (auto* fd = FunctionDefine::Instance())
            fd->OnChargeFailed(page->commodity, answer.error ? answer.error->error_code : -1,
                               answer.error ? answer.error->error_msg : "", false);
          return;
        }
        if (canvas) canvas->ConfirmResult_PayC(page, payment::Paid(outcome));
      });
  AfterConfirmSent();
}

void WebViewCanvas::ConfirmResult_PayC(const std::shared_ptr<Page>& page, bool paid) {
  page->buyStatus = 3;
  if (paid) {
    // Closes the panel that belongs to the payment type. A type outside the three named here
    // closes none, and FinishPage still runs.
    const std::string& type = page->params.deposite_type;
    if (type == "paypal" || type == "cash_app") {
      if (auto* deposit = DepositInfoUI::Instance()) deposit->ClosePanel(false);
    } else if (type == "credit_card") {
      if (auto* card = CreditCardUI::Instance()) {
        card->backShowUI.clear();
        card->ClosePanel();
      }
    }
  } else {
    HelperFuncs::ShowNotification(payment::kFailed);
    // Code 0 with no text means that the query worked but the order is not paid; the failed branch
    // of the answer passes the server's code, or -1 when it has none.
    if (auto* fd = FunctionDefine::Instance()) fd->OnChargeFailed(page->commodity, 0, "", false);
  }
  FinishPage(page);
}

void WebViewCanvas::ConfirmCommit_BS(const std::shared_ptr<Page>& page, const std::string& end_url,
                                     const std::string& url_params) {
  if (page->buyStatus > 0) return;
  page->buyStatus = 1;
  auto self = engine::RefTo(*this);
  const std::string ref = page->params.order_id;
  auto req = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
      ref, end_url, url_params, [self, page, ref](const std::shared_ptr<NetWork::Response>& resp) {
        page->buyStatus = 2;
        // Gives null both for no response and for one of another type. data is then default-made,
        // while code still comes from the response, or is -1 without one.
        auto typed = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(resp);
        NetWork::ChargeWebviewCommitResponse_Data data =
            typed ? typed->data : NetWork::ChargeWebviewCommitResponse_Data{};
        const int code = resp ? resp->code : -1;
        auto* ledger = OrderLedger::Instance();
        auto outcome = ledger ? ledger->SettleBS(ref, code, data) : OrderLedger::Outcome::Open;
        auto* canvas = self.get();
        // As on the other route, a non-zero code is a failure only if the ledger does not find the
        // order paid. Code 0 with an unpaid order goes on to ConfirmResult_BS, which reports it.
        if (code != 0 && !payment::Paid(outcome)) {
          HelperFuncs::ShowNotification(payment::kFailed);
          if (canvas) canvas->FinishPage(page);
          if (auto* fd = FunctionDefine::Instance())
            fd->OnChargeFailed(page->commodity, code, resp ? resp->error : "", false);
          return;
        }
        if (canvas) canvas->ConfirmResult_BS(page, payment::Paid(outcome));
      });
  req->waitName = "WebViewCanvas";
  req->Post();
  AfterConfirmSent();
}

void WebViewCanvas::ConfirmResult_BS(const std::shared_ptr<Page>& page, bool paid) {
  page->buyStatus = 3;
  if (!paid) {
    HelperFuncs::ShowNotification(payment::kFailed);
    if (auto* fd = FunctionDefine::Instance()) fd->OnChargeFailed(page->commodity, 0, "", false);
  }
  FinishPage(page);
}

// Closes the page an answer belongs to; an answer for an earlier page leaves a newer one be.
void WebViewCanvas::FinishPage(const std::shared_ptr<Page>& page) {
  if (page_ == page) OnClose(true);
}

std::string WebViewCanvas::CurrentUrl() const { return view_ ? view_->Url() : std::string(); }

void WebViewCanvas::OnClose(bool _dis) {
  // Closing an open page asks about the order first, since it may have been paid before the poll
  // saw an end address. When FinishPage closes an answered page, buyStatus is already above 0 and
  // this does nothing. It has to come before ForgetView, because CurrentUrl reads view_.
  if (page_) ConfirmCommit(page_->Ref(), 0, CurrentUrl(), "");
  ForgetView(_dis);
  gameObject().SetActive(false);
}

void WebViewCanvas::ForgetView(bool destroy) {
  if (!view_) return;
  view_->Stop();
  view_->CleanCache();
  // A view that asked to close is still inside its own event: it goes on the next show.
  if (inViewEvent_) {
    retired_.push_back(std::move(view_));
  } else {
    view_.reset();
  }
  // Outside a view event the view is already gone here, so it is deleted before the object it was
  // created on.
  if (destroy && viewHost_) world().Destroy(*viewHost_);
  viewHost_ = {};
}

void WebViewCanvas::OnGo() {
#if GRIMWARD_DEV_TOOLS
  // An address typed by hand has to pass the same IsPaymentUrl test as the one given to Show.
  if (view_ && inputField && payment::IsPaymentUrl(inputField->text()))
    view_->Load(inputField->text());
#endif
}

void WebViewCanvas::OnBack() {
  if (view_) view_->GoBack();
}

void WebViewCanvas::OnCommit() {
  if (!page_) return;
  ConfirmCommit(page_->Ref(), 1, if_end_url ? if_end_url->text() : "",
                if_url_params ? if_url_params->text() : "");
  // ConfirmCommit has already raised buyStatus, so this close sends no second request.
  OnClose(true);
}
