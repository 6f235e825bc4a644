/*
 * Runs the card form from the wiring of its fields to the end of a payment. OnInstanceAwake binds
 * fields and buttons, Update rechecks the texts and opens or closes the confirm button, and
 * OnConfirm_PayC builds the charge that LaunchCharge_PayC posts. The step named in the answer then
 * picks the web page, the system browser or the order query; the browser route comes back through
 * OnApplicationPause and ends in the same query. The pack on show and the browser flag are static,
 * so code that runs after an answer works from the pack copied at launch.
 */
#include "store/ui/CreditCardUI.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/tween/Tween.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"
#include "store/paycenter/LaunchCreditCardRequest.h"
#include "store/ui/DepositInfoUI.h"
#include "store/ui/PaymentSteps.h"
#include "store/ui/UiFind.h"
#include "store/ui/WebViewCanvas.h"

namespace {
engine::Transform* Find(engine::GameObject& root, const char* path) {
  return root.transform().Find(path);
}
// Gives null when the start, the path or the button component is missing, so callers wire a button
// inside an if and a layout without it still loads.
engine::Button* ButtonAt(engine::Transform* t, const char* path) {
  if (!t) return nullptr;
  auto* c = t->Find(path);
  return c ? c->gameObject().GetComponent<engine::Button>() : nullptr;
}
// Code 0 and an empty text: the failures reported through here carry no server error of their own.
void ChargeFailed(const NetWork::Commodity& c) {
  if (auto* fd = FunctionDefine::Instance()) fd->OnChargeFailed(c, 0, "", false);
}
}  // namespace

// A field whose node is missing stays unbound and its text reads as empty. Update then can't reach
// six passes, so the confirm button stays closed instead of sending an incomplete card.
void CreditCardUI::OnInstanceAwake() {
  auto& root = gameObject();
  auto* scroll = Find(root, "No_Main/ScrollView");
  if (scroll) scrollRect = scroll->gameObject().ref();
  // The fields sit in the scroll view's content.
  engine::Transform* content = scroll ? scroll->Find("Viewport/Content") : nullptr;
  // Without a Viewport/Content node the fields are looked up directly under the scroll view;
  // without a scroll view, field() gives null for each name.
  if (!content) content = scroll;
  auto field = [&](const char* name) { return content ? content->Find(name) : nullptr; };
  struct Spec {
    NoticeInputField* field;
    const char* name;
    const char* title;
    NIFType mode;
  } specs[] = {{&if_cardnumber, "InputField_Number", "Card Number", NIFType::CardNumber},
               {&if_carddate, "InputField_Date", "Vaild Thru", NIFType::CreditDate},
               {&if_cardcvc, "InputField_CVC", "CVC", NIFType::CVC},
               {&if_firstname, "InputField_First", "First Name", NIFType::EnName},
               {&if_lastname, "InputField_Last", "Last Name", NIFType::EnName},
               {&if_email, "InputField_Email", "Email", NIFType::Email}};
  for (auto& s : specs) {
    if (auto* t = field(s.name)) {
      // Init takes the input component and the Notice child from gameObject, so this reference has
      // to be set first.
      s.field->gameObject = t->gameObject().ref();
      if (auto* title = t->Find("Title"))
        if (auto* label = title->gameObject().GetComponent<engine::Label>()) label->text = s.title;
      s.field->Init(s.mode);
    }
    // Has to come after Init, which turns the flag back on. With it off, typing leaves the notice
    // alone and Update alone decides what it shows.
    s.field->InputClearNotice = false;
  }
  // The CVC is typed blind.
  if (if_cardcvc.inputField)
    if_cardcvc.inputField->contentType = engine::InputField::Content::Password;

  if (auto* b = ButtonAt(&root.transform(), "No_Main/OnConfirm")) {
    btn_confirm = storeui::RefOf(b);
    b->onClick.Add([this] { OnConfirm(); });
  }
  engine::Transform* cvc = if_cardcvc.transform();
  if (auto* help = ButtonAt(cvc, "Title/HelpBtn")) help->onClick.Add([this] { ShowFloatCVC(); });
  // The click area closes the hint, so it is active just while the hint is: ShowFloatCVC turns it
  // on, and the end of either closing tween turns it off.
  if (auto* click = cvc ? cvc->Find("ClickCVC") : nullptr) {
    gob_ClickCVC = click->gameObject().ref();
    if (auto* b = click->gameObject().GetComponent<engine::Button>())
      b->onClick.Add([this] { HideFloatCVC(); });
    click->gameObject().SetActive(false);
  }
  tf_floatCVC = cvc ? cvc->Find("FloatCVC") : nullptr;
  if (tf_floatCVC) tf_floatCVC->gameObject().SetActive(false);
  if (auto* b = ButtonAt(&root.transform(), "No_Main/_OnClose_")) {
    closeBtn = storeui::RefOf(b);
    b->onClick.Add([this] { OnCloseBtn(); });
  }
  gameObject().SetActive(false);
}

void CreditCardUI::Show(const NetWork::Commodity& _commodity) {
  // A new showing ends any wait for the browser: OnApplicationPause no longer queries the earlier
  // order, which was listed before the browser opened.
  IsBrowserMode = false;
  commodity = _commodity;
  // ClosePanel tests just whether this is empty; the name itself is not looked up.
  backShowUI = "DepositInfoUI";
  gameObject().SetActive(true);
}

void CreditCardUI::OnEnable() {
  ClearFields();
  if (btn_confirm) btn_confirm->gameObject().SetActive(true);
}

// Setting an empty text also puts each field's lastLength back to 0, so the next typed character
// counts as added and is formatted.
void CreditCardUI::ClearFields() {
  for (auto* f :
       {&if_cardnumber, &if_carddate, &if_cardcvc, &if_firstname, &if_lastname, &if_email})
    f->set_text("");
}

void CreditCardUI::Update() {
  // Counted afresh on each Update, so a field that turns invalid closes the button again.
  checkCount = 0;
  struct Check {
    NoticeInputField* field;
    bool (NoticeInputField::*check)(bool);
  } checks[] = {{&if_cardnumber, &NoticeInputField::CheckCardNumber},
                {&if_carddate, &NoticeInputField::CheckDateLen7},
                {&if_cardcvc, &NoticeInputField::CheckCVC},
                {&if_firstname, &NoticeInputField::CheckFirstName},
                {&if_lastname, &NoticeInputField::CheckLastName},
                {&if_email, &NoticeInputField::CheckEmail}};
  for (auto& c : checks) {
    // An empty field shows no notice but doesn't count as passed either. With five good fields and
    // no email the count is 5 and the button stays closed, without an error on the untouched
    // field.
    if (!c.field->text().empty()) {
      if ((c.field->*c.check)(true)) ++checkCount;
    } else {
      c.field->noticePanel.Clear();
    }
  }
  // The 6 is the number of rows in checks; a field added there has to raise it, or the button
  // would open at the wrong count.
  if (btn_confirm) btn_confirm->interactable = checkCount == 6;
}

// Empties the fields before hiding, then goes back to the deposit panel with the same pack unless
// backShowUI was cleared.
void CreditCardUI::ClosePanel() {
  ClearFields();
  gameObject().SetActive(false);
  if (!backShowUI.empty())
    if (auto* deposit = DepositInfoUI::Instance()) deposit->Show(commodity);
}

void CreditCardUI::CloseUI() {
  // Clearing the name first makes ClosePanel skip the deposit panel, so this closes the form
  // without a way back.
  backShowUI.clear();
  ClosePanel();
}

void CreditCardUI::OnConfirm_PayC() {
  auto* fd = FunctionDefine::Instance();
  if (!fd || !fd->settingsApplied()) {
    engine::Log().Warning("CreditCardUI: the store is not set up; nothing is charged");
    return;
  }
  // Holds the order facts alone; the card fields are read later, in LaunchCharge_PayC, straight
  // into the request.
  NetWork::DepositChargeData d;
  d.name = "credit_card";
  d.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
  d.amount = commodity.amount;
  d.call_back_url = kCallbackUrl;
  d.currency = "USD";
  d.charge_id = commodity.id;
  LaunchCharge_PayC(d);
}

void CreditCardUI::LaunchCharge_PayC(const NetWork::DepositChargeData& chargeData) {
  // commodity is static and the next Show overwrites it, so the pack is copied before the request
  // leaves.
  const NetWork::Commodity paid = commodity;
  // The form may be gone when the answer arrives, so the callback goes through this reference and
  // tests it before each use.
  auto self = engine::RefTo(*this);
  auto req = std::make_shared<NetWorkPayC::LaunchCreditCardRequest>([self, chargeData, paid](
                                                                        const std::string& text) {
    auto r = std::make_shared<NetWorkPayC::LaunchCreditCardResponse>(
        NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchCreditCardResponse>(text));
    auto* form = self.get();
    // Kept for failed answers too. OnApplicationPause does nothing until some answer has been
    // stored.
    if (form) form->launchCreditCardPayResponse = r;
    // A reference into *r, which the local shared pointer keeps alive to the end of the callback.
    const std::string& orderNo = r->data.order_no;
    if (r->IsFailed()) {
      engine::Log().Info("{}OnConfirm_PayC: status={} {}</color>", "<color=orange>", r->Status(),
                         r->ErrorString());
      // A failed launch that names an order is still asked about (and listed first).
      if (!orderNo.empty())
        payment::ListOrder(payment::MakeOrder(orderNo, OrderLedger::kPayC, "credit_card",
                                              chargeData.app_order_id, chargeData.currency, paid));
      // An empty order number may be passed on here; ConfirmCommit_PayC then shows the failure and
      // sends no query.
      if (form) form->ConfirmCommit_PayC(orderNo, paid);
      return;
    }
    engine::Log().Info("<color=purple>OnConfirm_PayC.order_no => {}</color>", orderNo);
    if (form) form->OnSelectChargeStep_PayC(chargeData, *r, paid);
  });
  req->set_waitName("CreditCardUI");
  // The fields have to be read before the ClearFields at the end, or the request would carry empty
  // card data.
  const std::string date = if_carddate.text();
  req->AddParam("app_order_id", chargeData.app_order_id);
  req->AddParam("amount", chargeData.amount);
  req->AddParam("callback_url", chargeData.call_back_url);
  req->AddParam("currency", chargeData.currency);
  req->AddParam("country", "US");
  req->AddParam("card_number", if_cardnumber.ToCardNumber());
  req->AddParam("cvc", if_cardcvc.text());
  req->AddParam("year", ExpiryYear(date));
  req->AddParam("month", ExpiryMonth(date));
  req->AddParam("first_name", if_firstname.text());
  req->AddParam("last_name", if_lastname.text());
  req->AddParam("email", if_email.text());
  req->AddParam("white_list", "");
  req->Post();
  // The request holds the only copy of the card now; the form forgets it.
  ClearFields();
}

void CreditCardUI::OnSelectChargeStep_PayC(const NetWork::DepositChargeData& chargeData,
                                           const NetWorkPayC::LaunchCreditCardResponse& answer,
                                           const NetWork::Commodity& paid) {
  const auto& d = answer.data;
  const std::string& step = d.step;
  // This step is treated as a failed payment: the user is told, the failure is reported and no
  // order is listed.
  if (step == "wait_form") {
    HelperFuncs::ShowNotification(payment::kFailed);
    ChargeFailed(paid);
    return;
  }
  if (step != "webview" && step != "complete" && step != "browser") return;
  const bool opensPage = step != "complete";
  // The order of the tests matters: ListOrder comes last, so an answer without an order number or
  // with a bad address lists nothing. A "complete" answer with an order number and no address gets
  // through, while "webview" with the same data fails. A false from ListOrder also stops the
  // payment before a page opens.
  if (d.order_no.empty() || (opensPage && !payment::IsPaymentUrl(d.url)) ||
      !payment::ListOrder(payment::MakeOrder(d.order_no, OrderLedger::kPayC, "credit_card",
                                             chargeData.app_order_id, chargeData.currency, paid))) {
    engine::Log().Error("CreditCardUI: the launch answer cannot be followed (order or address)");
    HelperFuncs::ShowNotification(payment::kFailed);
    ChargeFailed(paid);
    return;
  }
  if (step == "webview") {
    WebViewParams p;
    p.order_no = d.order_no;
    p.order_id = chargeData.app_order_id;
    p.url = d.url;
    p.charge_id = chargeData.charge_id;
    p.sub_string = d.monitor.sub_string;
    p.javascripts = d.HelperToJavaScript();
    // The page decodes scripts as Base64; the deciphered ones are handed over in that form.
    for (auto& js : p.javascripts) js.script = HelperFuncs::StringToBase64String(js.script);
    p.deposite_type = "credit_card";
    p.currency = chargeData.currency;
    if (auto* page = WebViewCanvas::Instance()) page->Show(paid, p);
  } else if (step == "complete") {
    ConfirmCommit_PayC(d.order_no, paid);
  } else {
    // Flag, order number and pack are saved before the address is opened, because the return to
    // the app lands in OnApplicationPause, which reads them.
    IsBrowserMode = true;
    browserOrderNo_ = d.order_no;
    browserCommodity_ = paid;
    HelperFuncs::Device().OpenURL(d.url);
  }
}

void CreditCardUI::OnApplicationPause(bool paused) {
  // Acts on the return to the app, not on leaving it, and just while a browser payment is waiting.
  if (paused || !IsBrowserMode || !launchCreditCardPayResponse) return;
  // Dropped before the query, so leaving and returning again doesn't ask about the same order
  // twice.
  IsBrowserMode = false;
  ConfirmCommit_PayC(browserOrderNo_, browserCommodity_);
}

// Uses the pack on show now; callbacks call the overload below with the pack they were launched
// for.
void CreditCardUI::ConfirmCommit_PayC(const std::string& order_no) {
  ConfirmCommit_PayC(order_no, commodity);
}

void CreditCardUI::ConfirmCommit_PayC(const std::string& order_no, const NetWork::Commodity& paid) {
  if (order_no.empty()) {
    engine::Log().Info("ConfirmCommit_PayC order_no = null");
    HelperFuncs::ShowNotification(payment::kFailed);
    return;
  }
  auto self = engine::RefTo(*this);
  payment::QueryOrder(
      order_no, "CreditCardUI", -1,
      [self, paid](OrderLedger::Outcome outcome, const NetWorkPayC::QueryOrderResponse& answer) {
        if (payment::Paid(outcome)) {
          if (auto* form = self.get()) {
            // Cleared first, so that a paid order doesn't bring the deposit panel back.
            form->backShowUI.clear();
            form->ClosePanel();
          }
          return;
        }
        // Needs no form, so an unpaid outcome is handled even when the form is gone; an open form
        // stays open.
        payment::NotPaid(answer, paid);
      });
}

// Unfolds the hint along the y axis in 0.3 seconds, holds it for 2 seconds and folds it in 0.2, so
// it closes by itself after about 2.5 seconds unless HideFloatCVC comes first.
void CreditCardUI::ShowFloatCVC() {
  if (!tf_floatCVC) return;
  if (gob_ClickCVC) gob_ClickCVC->SetActive(true);
  tf_floatCVC->gameObject().SetActive(true);
  auto& tweens = engine::Tweens::Of(world());
  // Without this, the delayed closing tween of an earlier call could fold the hint that was just
  // reopened.
  tweens.Kill(*tf_floatCVC);
  tf_floatCVC->set_localScale({1, 0, 1});
  tweens.ScaleAxis(*tf_floatCVC, 1, 1, 0.3f, 0, engine::Ease::OutBack, [this] {
    if (!tf_floatCVC) return;
    engine::Tweens::Of(world()).ScaleAxis(*tf_floatCVC, 1, 0, 0.2f, 2.0f, engine::Ease::InBack,
                                          [this] {
                                            if (tf_floatCVC)
                                              tf_floatCVC->gameObject().SetActive(false);
                                            if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
                                          });
  });
}

void CreditCardUI::HideFloatCVC() {
  if (!tf_floatCVC) return;
  auto& tweens = engine::Tweens::Of(world());
  // Drops the pending tweens of ShowFloatCVC, then folds the hint without the 2 second wait.
  tweens.Kill(*tf_floatCVC);
  tweens.ScaleAxis(*tf_floatCVC, 1, 0, 0.2f, 0, engine::Ease::InBack, [this] {
    if (tf_floatCVC) tf_floatCVC->gameObject().SetActive(false);
    if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
  });
}
