/*
 * Gathers the numbers behind the bot's choices into one ordered list and renders it as JSON or as
 * a line of text. Both renderings walk the same list, so they agree on names, values and order.
 * The values come straight from the constants the errands and steering use, so a changed constant
 * shows up here by itself.
 */
#include "app/shop/PolicyConstants.h"

#include "app/Autoplay.h"
#include "app/shop/BridgeErrand.h"
#include "app/shop/FightSteering.h"
#include "app/shop/HealSteering.h"
#include "app/shop/PetErrands.h"
#include "app/shop/ShopScore.h"

namespace grimward::shop {

std::vector<std::pair<std::string, double>> PolicyConstants(ShopPolicy policy) {
  // With no constants, PolicyJson still gives a complete object holding just the name, and
  // PolicyText ends after it.
  if (policy == ShopPolicy::none) return {};
  return {
      {"headShotCap", kCapHeadShoot},
      {"critRateCap", kCapCritRate},
      {"dodgeCap", kCapDodge},
      {"headShotTimes", kHeadShotTimes},
      {"shotSeconds", kShotSeconds},
      {"fightSeconds", kFightSeconds},
      {"recoveryEvery", kRecoveryEvery},
      {"dragonUpgradeReserve", kDragonUpgradeReserve},
      {"eyeUpgradeReserve", kEyeUpgradeReserve},
      {"bridgeHealBehind", kHealBehind},
      {"zoneMargin", kZoneMargin},
      {"healBelow", kHealBelow},
      {"healedAt", kHealedAt},
      {"healReach", kHealReach},
  };
}

std::string PolicyJson(ShopPolicy policy) {
  std::string out = std::string("{\"name\":\"") + PolicyName(policy) + "\"";
  for (const auto& [name, value] : PolicyConstants(policy))
    out += ",\"" + name + "\":" + ReportNumber(value);
  return out + "}";
}

std::string PolicyText(ShopPolicy policy) {
  std::string out = std::string("policy ") + PolicyName(policy);
  const auto constants = PolicyConstants(policy);
  for (std::size_t i = 0; i < constants.size(); ++i)
    out += (i ? ", " : ": ") + constants[i].first + " " + ReportNumber(constants[i].second);
  return out;
}

}  // namespace grimward::shop
