#pragma once
// The store's app settings object: server address, keys and switches (from the app settings
// file), the player's numeric user id, and the two charge events.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "store/common/AppSettings.h"
#include "store/common/CallbackDef.h"
#include "store/common/StoreInstanceBase.h"

class FunctionDefine : public StoreInstanceBase<FunctionDefine>, public AppSettings {
 public:
  static constexpr std::array<std::string_view, 2> permissionStr = {
      "android.permission.READ_PHONE_STATE", "android.permission.ACCESS_NETWORK_STATE"};
  static constexpr std::string_view kUserIdKey = "Grimward_UserId";

  // payCenterUrl, payCenterAppKey, payCenterAppSecret, isOpenMessageEncrypt,
  // messageEncryptKey, authKey, buildCode, isPayCenter, serverEmail and caFile come from
  // AppSettings.

  CallbackDef::OnCallBackParams1_Commodity chargeSuccessCallBackParams1;
  CallbackDef::OnCallBackParams1_Commodity chargeFailCallBackParams1;

  int userId = 0;

  // Takes the values of a checked settings file and keeps its secrets out of the log.
  void Apply(const AppSettings& settings);
  // Finds the settings file (the option, else GRIMWARD_APP_SETTINGS), checks it and applies it.
  // On failure logs why, naming the field, and leaves the settings unapplied.
  bool LoadSettings(const std::optional<std::string>& pathOption);
  // False until settings were applied; payments are refused then.
  bool settingsApplied() const { return settingsApplied_; }

  // Reads the user id, drawing and saving a new one when the store has none (first start,
  // or after a progress reset).
  void LoadUserId();

  void OnChargeSucc(const NetWork::Commodity& commodity);
  void OnChargeFailed(const NetWork::Commodity& commodity, int errorCode,
                      const std::string& errorMsg, bool isCallBack);

 protected:
  void OnInstanceAwake() override;

 private:
  bool settingsApplied_ = false;
};
