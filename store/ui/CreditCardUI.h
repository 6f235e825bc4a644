#pragma once
// The card form: six checked fields; confirming launches the card payment at the pay
// center, which continues in the web page, in the system browser or straight in the order
// query. The card number and CVC are never logged, stored or shown back, and every field is
// emptied once the launch is sent and whenever the form closes.

#include <memory>
#include <string>

#include "engine/ui/Widgets.h"
#include "store/common/StoreInstanceBase.h"
#include "store/messages/Commodity.h"
#include "store/messages/DepositChargeData.h"
#include "store/paycenter/LaunchCreditCardResponse.h"
#include "store/ui/NoticeInputField.h"

class CreditCardUI : public StoreInstanceBase<CreditCardUI> {
 public:
  // The card form's callback address (https: it travels with card data).
  static constexpr const char* kCallbackUrl = "https://pay.grimward.invalid/card/return";

  NoticeInputField if_cardnumber, if_carddate, if_cardcvc, if_firstname, if_lastname, if_email;
  engine::Ref<engine::Button> btn_confirm, closeBtn;
  engine::Ref<engine::GameObject> gob_ClickCVC, scrollRect;
  engine::Transform* tf_floatCVC = nullptr;
  int checkCount = 0;
  std::string backShowUI;
  std::shared_ptr<NetWorkPayC::LaunchCreditCardResponse> launchCreditCardPayResponse;
  static inline NetWork::Commodity commodity;
  static inline bool IsBrowserMode = false;

  void Show(const NetWork::Commodity& _commodity);
  void ClosePanel();
  void CloseUI();
  void OnCloseBtn() { ClosePanel(); }
  void OnConfirm() { OnConfirm_PayC(); }
  void ShowFloatCVC();
  void HideFloatCVC();

  void OnConfirm_PayC();
  void LaunchCharge_PayC(const NetWork::DepositChargeData& chargeData);
  void ConfirmCommit_PayC(const std::string& order_no);

 protected:
  void OnInstanceAwake() override;
  void OnEnable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnSelectChargeStep_PayC(const NetWork::DepositChargeData& chargeData,
                               const NetWorkPayC::LaunchCreditCardResponse& answer,
                               const NetWork::Commodity& paid);
  void ConfirmCommit_PayC(const std::string& order_no, const NetWork::Commodity& paid);
  void ClearFields();
  std::string browserOrderNo_;
  NetWork::Commodity browserCommodity_;
};
