/*
 * Brings up the store's shared state: the settings, the clock, the user id and the charge
 * callbacks. Settings arrive through LoadSettings or directly through Apply, while OnInstanceAwake
 * asks for permissions, sets the time and finds the user. Charge results are passed on to
 * whichever callback is set.
 */
#include "store/common/FunctionDefine.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "store/common/HelperFuncs.h"
#include "store/common/RandomCenter.h"
#include "store/common/ServerTimeTool.h"
#include "store/messages/Commodity.h"

void FunctionDefine::Apply(const AppSettings& s) {
  // Comes first, so the secrets are registered before anything later can log them.
  RegisterAppSecrets(s);
  // Assigns only the AppSettings base; the user id and callbacks keep their values.
  static_cast<AppSettings&>(*this) = s;
  settingsApplied_ = true;
  // Only a warning: the settings still apply.
  if (!IsAesKeySize(payCenterAppSecret.size()))
    engine::Log().Warning(
        "FunctionDefine: payCenterAppSecret is not an AES key size; card-page scripts will be "
        "skipped");
}

bool FunctionDefine::LoadSettings(const std::optional<std::string>& pathOption) {
  auto path = AppSettingsPath(pathOption);
  if (!path) {
    engine::Log().Error(
        "FunctionDefine: no app settings file: give its path as an option or in {}; the store "
        "stays closed",
        kAppSettingsEnv);
    return false;
  }
  // Filled apart from the live settings, so a failed load leaves those unchanged.
  AppSettings s;
  std::string why;
  if (!LoadAppSettings(*path, s, why)) {
    engine::Log().Error("FunctionDefine: {}; the store stays closed", why);
    return false;
  }
  Apply(s);
  return true;
}

void FunctionDefine::OnInstanceAwake() {
  auto& device = HelperFuncs::Device();
  for (auto permission : permissionStr)
    if (!device.HasPermission(permission)) device.RequestPermission(permission);

  // The device clock serves as the starting value for server time.
  ServerTimeTool::Set(static_cast<double>(device.UnixSeconds()));
  LoadUserId();
}

void FunctionDefine::LoadUserId() {
  auto* store = world().services().store;
  // Zero means no id yet. A saved 23456 is used again; without a settings store, a new id is drawn
  // on every call.
  userId = store ? store->GetInt(kUserIdKey, 0) : 0;
  if (userId == 0) {
    userId = RandomCenter::Instance().GetIntRange(10000, 50000);
    if (store) {
      store->SetInt(kUserIdKey, userId);
      // Saved at once: an order in flight must keep its user after a crash.
      if (!store->Save()) engine::Log().Error("FunctionDefine: could not save the user id");
    }
  }
}

void FunctionDefine::OnChargeSucc(const NetWork::Commodity& commodity) {
  if (chargeSuccessCallBackParams1) chargeSuccessCallBackParams1.Invoke(commodity);
}

// The unnamed arguments are dropped; the callback receives only the commodity.
void FunctionDefine::OnChargeFailed(const NetWork::Commodity& commodity, int, const std::string&,
                                    bool) {
  engine::Log().Info("OnChargeFailed commondity id = {}", commodity.id);
  if (chargeFailCallBackParams1) chargeFailCallBackParams1.Invoke(commodity);
}
