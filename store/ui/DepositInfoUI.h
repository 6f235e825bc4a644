#pragma once
// The deposit panel: the price and the PayPal, card and Cash App channels. PayPal and Cash
// App run on the pay center or the game server (isPayCenter); the card channel hands over to
// the card form. Every request carries its own copy of the pack, so a later Show never
// changes what an earlier answer credits.

#include <memory>
#include <string>

#include "engine/ui/Widgets.h"
#include "store/common/StoreInstanceBase.h"
#include "store/messages/ChargeCreateResponse.h"
#include "store/messages/Commodity.h"
#include "store/messages/DepositChargeData.h"

namespace NetWorkPayC {
struct QueryOrderResponse;
}

class DepositInfoUI : public StoreInstanceBase<DepositInfoUI> {
 public:
  static constexpr const char* channel_key_paypal = "paypal";
  static constexpr const char* channel_key_credit_card = "credit_card";
  static constexpr const char* channel_key_cash_app = "cash_app";
  static constexpr const char* SupportEmailBody =
      "{0}\n------------------------------\nPlease tell us how can we help you:\n";
  // The PayPal and Cash App callback address: the scheme alone, as the pay center expects.
  static constexpr const char* kCallbackUrl = "http://";

  engine::Ref<engine::Label> text_amount;
  // What the pack gives ("1000 gems"), beside its price.
  engine::Ref<engine::Label> text_pack;
  engine::Ref<engine::Button> OnPaypal, OnCredit, OnCashApp, closeBtn, contactUsBtn;
  NetWork::Commodity commodity;
  static inline std::shared_ptr<NetWork::ChargeCreateResponse> chargeCreateResponse;

  void Show(const NetWork::Commodity& _commodity);
  void OnCharge(const std::string& _channel_key);
  void ClosePanel(bool isRealClose);
  void CloseUI() { ClosePanel(true); }
  void OnCloseBtn() { ClosePanel(true); }
  void OnRefreshUI() { UpdateUI(); }
  void UpdateUI();
  void OnContactUsBtn();
  static void SendServiceEmail();

  void LaunchPaypalCharge_PayC(const NetWork::DepositChargeData& charge);
  void LaunchCashAppCharge_PayC(const NetWork::DepositChargeData& charge);
  void OnPaypalCharge_BS(const NetWork::DepositChargeData& charge);
  void OnCashAppCharge_BS(const NetWork::DepositChargeData& charge);
  void ConfirmCommitPaypalCharge_PayC(const std::string& order_no);
  void ConfirmCommitCashAppCharge_PayC(const std::string& order_no);

 protected:
  void OnInstanceAwake() override;
  void OnEnable() override { UpdateUI(); }

 private:
  NetWork::DepositChargeData ChargeFor(const std::string& key) const;
  void LaunchCharge_PayC(const NetWork::DepositChargeData& charge, bool cashApp);
  void Charge_BS(const NetWork::DepositChargeData& charge);
  void ConfirmCommit_PayC(const std::string& order_no, const NetWork::Commodity& paid);
};
