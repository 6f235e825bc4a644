/*
 * Shows the pack to buy and starts its payment on the chosen channel. OnInstanceAwake gives each
 * channel button its key and OnCharge routes by it: the card key opens the card form, the other
 * two go to LaunchCharge_PayC or Charge_BS, depending on isPayCenter. Both of these list the order
 * before they follow the answer, and they stop when it can't be listed. From there the web page
 * takes over, or ConfirmCommit_PayC queries the order and closes the panel once it is paid.
 */
#include "store/ui/DepositInfoUI.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"
#include "store/messages/ChargeCreateRequest.h"
#include "store/paycenter/LaunchCashAppRequest.h"
#include "store/paycenter/LaunchCashAppResponse.h"
#include "store/paycenter/LaunchPaypalRequest.h"
#include "store/paycenter/LaunchPaypalResponse.h"
#include "store/ui/CreditCardUI.h"
#include "store/ui/PanelShop.h"
#include "store/ui/PaymentSteps.h"
#include "store/ui/SupportEmail.h"
#include "store/ui/UiFind.h"
#include "store/ui/WebViewCanvas.h"

using storeui::Child;
using storeui::RefOf;

namespace {

// The defaults serve failures found on this side; Charge_BS passes the code and text that came
// from the server.
void ChargeFailed(const NetWork::Commodity& c, int code = 0, const std::string& msg = "") {
  if (auto* fd = FunctionDefine::Instance()) fd->OnChargeFailed(c, code, msg, false);
}
}  // namespace

void DepositInfoUI::OnInstanceAwake() {
  auto& root = gameObject();
  text_amount = RefOf(Child<engine::Label>(root, "No_Main/Info/Amount/Value"));
  text_pack = RefOf(Child<engine::Label>(root, "No_Main/Info/Pack/Value"));
  struct Channel {
    const char* path;
    const char* key;
    engine::Ref<engine::Button>* field;
  } channels[] = {{"No_Main/Info/Channels/OnPaypal", channel_key_paypal, &OnPaypal},
                  {"No_Main/Info/Channels/OnCredit", channel_key_credit_card, &OnCredit},
                  {"No_Main/Info/Channels/OnCashApp", channel_key_cash_app, &OnCashApp}};
  // One table drives all the channels: a new one needs a row here and a branch in OnCharge. A
  // button missing from the layout is skipped and its reference stays empty.
  for (auto& c : channels) {
    auto* b = Child<engine::Button>(root, c.path);
    if (!b) continue;
    *c.field = RefOf(b);
    // The handler gets its own copy of the key, so it doesn't depend on the table, which is gone
    // when this method returns.
    std::string key = c.key;
    b->onClick.Add([this, key] { OnCharge(key); });
    // The rename has to follow the lookup: once the object carries its channel key, the path
    // ending in OnPaypal no longer matches it.
    b->gameObject().name = key;
  }
  closeBtn = RefOf(Child<engine::Button>(root, "No_Main/OnClose"));
  contactUsBtn = RefOf(Child<engine::Button>(root, "No_Main/Contact/Button"));
  // Listeners already on the button are dropped first, so one click runs one handler.
  if (closeBtn) {
    closeBtn->onClick.RemoveAll();
    closeBtn->onClick.Add([this] { OnCloseBtn(); });
  }
  if (contactUsBtn) {
    contactUsBtn->onClick.RemoveAll();
    contactUsBtn->onClick.Add([this] { OnContactUsBtn(); });
  }
  gameObject().SetActive(false);
}

void DepositInfoUI::Show(const NetWork::Commodity& _commodity) {
  // Stored before activation because OnEnable already draws from it. The UpdateUI below covers a
  // panel that was active before, where activating it changes nothing.
  commodity = _commodity;
  gameObject().SetActive(true);
  UpdateUI();
}

void DepositInfoUI::UpdateUI() {
  if (text_amount) text_amount->text = "$" + HelperFuncs::AutoDoubleCash(commodity.amount);
  if (text_pack) text_pack->text = PanelShop::PackText(commodity);
}

// The flag isn't used: both values just hide the panel. commodity is kept, so enabling the panel
// again redraws the same pack.
void DepositInfoUI::ClosePanel(bool) { gameObject().SetActive(false); }

void DepositInfoUI::OnContactUsBtn() { SendServiceEmail(); }

void DepositInfoUI::SendServiceEmail() { support::SendServiceEmail(); }

// Builds the record for one attempt from the pack on show, asking for an order id on each call.
// method keeps the record's default, which Charge_BS passes on.
NetWork::DepositChargeData DepositInfoUI::ChargeFor(const std::string& key) const {
  NetWork::DepositChargeData d;
  d.name = key;
  d.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
  d.amount = commodity.amount;
  d.call_back_url = kCallbackUrl;
  d.currency = "USD";
  d.charge_id = commodity.id;
  return d;
}

void DepositInfoUI::OnCharge(const std::string& key) {
  auto* fd = FunctionDefine::Instance();
  // This has to stay ahead of the routing, which reads fd->isPayCenter without another null check.
  if (!fd || !fd->settingsApplied()) {
    engine::Log().Warning("DepositInfoUI: the store is not set up; nothing is charged");
    return;
  }
  if (key == channel_key_paypal || key == channel_key_cash_app) {
    auto charge = ChargeFor(key);
    const bool cash = key == channel_key_cash_app;
    if (fd->isPayCenter) {
      cash ? LaunchCashAppCharge_PayC(charge) : LaunchPaypalCharge_PayC(charge);
    } else {
      cash ? OnCashAppCharge_BS(charge) : OnPaypalCharge_BS(charge);
    }
  } else if (key == channel_key_credit_card) {
    if (auto* card = CreditCardUI::Instance()) card->Show(commodity);
    ClosePanel(false);
  }
}

void DepositInfoUI::LaunchPaypalCharge_PayC(const NetWork::DepositChargeData& charge) {
  LaunchCharge_PayC(charge, false);
}
void DepositInfoUI::LaunchCashAppCharge_PayC(const NetWork::DepositChargeData& charge) {
  LaunchCharge_PayC(charge, true);
}

// Shared by both channels; cashApp picks the request class, the log name and the deposit type, and
// the rest is the same.
void DepositInfoUI::LaunchCharge_PayC(const NetWork::DepositChargeData& charge, bool cashApp) {
  // The panel may be shown for another pack before the answer comes, so the callback works from
  // this copy.
  const NetWork::Commodity paid = commodity;
  // Both names are literals, so the bare pointer captured by the callback stays valid after this
  // method returns.
  const char* who = cashApp ? "LaunchCashAppCharge_PayC" : "LaunchPaypalCharge_PayC";
  auto self = engine::RefTo(*this);
  auto onResult = [self, charge, paid, cashApp, who](const std::string& text) {
    // Both answers have the same shape; the Cash App record is read the same way.
    auto r = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(text);
    if (r.IsFailed()) {
      HelperFuncs::ShowNotification(payment::kFailed);
      // status is optional; an answer without one is logged with an empty status instead of
      // reading a missing value.
      engine::Log().Info("{}{}: status={} {}</color>", "<color=orange>", who,
                         r.status ? std::to_string(*r.status) : "", r.ErrorString());
      return;
    }
    const auto& d = r.data;
    engine::Log().Info("<color=purple>{}.order_no => {}</color>", who, d.order_no);
    const std::string type = cashApp ? channel_key_cash_app : channel_key_paypal;
    if (d.step == "webview" || d.step == "complete") {
      // Checked from left to right, with ListOrder last, so a rejected answer leaves no order
      // behind. The address counts for "webview" alone: a "complete" answer with an empty url is
      // still listed and then queried.
      if (d.order_no.empty() || (d.step == "webview" && !payment::IsPaymentUrl(d.url)) ||
          !payment::ListOrder(payment::MakeOrder(d.order_no, OrderLedger::kPayC, type,
                                                 charge.app_order_id, charge.currency, paid))) {
        engine::Log().Error("{}: the launch answer cannot be followed (order or address)", who);
        HelperFuncs::ShowNotification(payment::kFailed);
        ChargeFailed(paid);
        return;
      }
    }
    if (d.step == "webview") {
      WebViewParams p;
      p.order_no = d.order_no;
      p.order_id = charge.app_order_id;
      p.url = d.url;
      p.charge_id = charge.charge_id;
      p.sub_string = d.monitor.sub_string;
      p.deposite_type = type;
      p.currency = charge.currency;
      if (auto* page = WebViewCanvas::Instance()) page->Show(paid, p);
    } else if (d.step == "complete") {
      // The query needs the panel. If it is gone, nothing is asked from here, but the order has
      // been listed above.
      if (auto* panel = self.get()) panel->ConfirmCommit_PayC(d.order_no, paid);
    } else {
      engine::Log().Error("paypal 充值不应该出现的步骤 payc_response.data.step = {}", d.step);
    }
  };
  // Held through the base class, so the parameters and the posting below are written once for both
  // requests.
  std::shared_ptr<NetWorkPayC::PayCenterRequest> req;
  if (cashApp) {
    req = std::make_shared<NetWorkPayC::LaunchCashAppRequest>(onResult);
  } else {
    req = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(onResult);
  }
  req->set_waitName("DepositInfoUI");
  req->AddParam("app_order_id", charge.app_order_id);
  req->AddParam("amount", charge.amount);
  req->AddParam("callback_url", charge.call_back_url);
  req->AddParam("currency", charge.currency);
  req->Post();
}

// Takes the pack on show at the time of the call, unlike the launch callback, which passes the
// pack it was started with.
void DepositInfoUI::ConfirmCommitPaypalCharge_PayC(const std::string& order_no) {
  ConfirmCommit_PayC(order_no, commodity);
}
void DepositInfoUI::ConfirmCommitCashAppCharge_PayC(const std::string& order_no) {
  ConfirmCommit_PayC(order_no, commodity);
}

void DepositInfoUI::ConfirmCommit_PayC(const std::string& order_no,
                                       const NetWork::Commodity& paid) {
  auto self = engine::RefTo(*this);
  payment::QueryOrder(
      order_no, "DepositInfoUI", -1,
      [self, paid](OrderLedger::Outcome outcome, const NetWorkPayC::QueryOrderResponse& answer) {
        if (payment::Paid(outcome)) {
          // Closes on a paid order alone; any other outcome leaves the panel open, so the user can
          // pick a channel again.
          if (auto* panel = self.get()) panel->ClosePanel(false);
          return;
        }
        // Still paying, or not this order's answer: a failure for now; the ledger keeps an
        // open order and asks again.
        payment::NotPaid(answer, paid);
      });
}

void DepositInfoUI::OnPaypalCharge_BS(const NetWork::DepositChargeData& charge) {
  Charge_BS(charge);
}
void DepositInfoUI::OnCashAppCharge_BS(const NetWork::DepositChargeData& charge) {
  Charge_BS(charge);
}

// The callback holds copies of the pack and the charge and touches no member of the panel except a
// static one, so it needs no reference to the panel.
void DepositInfoUI::Charge_BS(const NetWork::DepositChargeData& charge) {
  const NetWork::Commodity paid = commodity;
  auto req = std::make_shared<NetWork::ChargeCreateRequest>(
      charge.method, charge.name, paid.id,
      [paid, charge](const std::shared_ptr<NetWork::Response>& resp) {
        auto created = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(resp);
        // The cast gives null for a null answer and for one of another type, so all three cases
        // end here. Only an answer with a nonzero code is reported as well, because it has a code
        // and text to pass on.
        if (!resp || resp->code != 0 || !created) {
          HelperFuncs::ShowNotification(payment::kFailed);
          if (resp && resp->code != 0) ChargeFailed(paid, resp->code, resp->error);
          return;
        }
        // Static, so it outlives the panel. It is replaced before the risk test, so a risky answer
        // is stored too.
        chargeCreateResponse = created;
        const auto& d = created->data;
        // Leaves before ListOrder: a charge marked as risky is neither listed nor opened.
        if (d.IsInRisk()) {
          HelperFuncs::ShowNotification(payment::kFailed);
          return;
        }
        // ListOrder runs last, after the address and the order id have passed. The order is filed
        // under the server's order id, and the place of the app order id stays empty.
        if (!payment::IsPaymentUrl(d.url) || d.order_id.empty() ||
            !payment::ListOrder(
                payment::MakeOrder(d.order_id, OrderLedger::kBS, charge.name, "", "USD", paid))) {
          engine::Log().Error(
              "DepositInfoUI: the charge answer cannot be followed (order or address)");
          HelperFuncs::ShowNotification(payment::kFailed);
          ChargeFailed(paid);
          return;
        }
        WebViewParams p;
        // This route has no pay center order number; the server's id travels in order_id instead.
        p.order_no = "";
        p.order_id = d.order_id;
        p.url = d.url;
        p.charge_id = d.charge_id;
        p.sub_string = d.monitor.sub_string;
        p.deposite_type = charge.name;
        if (auto* page = WebViewCanvas::Instance()) page->Show(paid, p);
      });
  req->waitName = "DepositInfoUI";
  req->Post();
}
