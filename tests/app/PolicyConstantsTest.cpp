// The policy's constants as the report prints them: every one the choices follow, by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/shop/PolicyConstants.h"
#include "app/shop/ShopScore.h"

namespace {
using namespace grimward::shop;

// Checks the printed policy in both its forms, JSON and text, against the constants themselves, so
// that a constant added to the list has to appear in the JSON as well.
TEST(PolicyConstants, TheBasicPolicyPrintsItsConstantsAndNoneOnlyItsName) {
  auto basic = nlohmann::ordered_json::parse(PolicyJson(ShopPolicy::basic));
  // The ordered parser keeps the members as printed; the plain one would sort them by key.
  EXPECT_EQ(basic.begin().key(), "name");
  EXPECT_EQ(basic["name"], "basic");
  EXPECT_EQ(basic.size(), PolicyConstants(ShopPolicy::basic).size() + 1);
  EXPECT_DOUBLE_EQ(basic["fightSeconds"].get<double>(), kFightSeconds);
  EXPECT_DOUBLE_EQ(basic["shotSeconds"].get<double>(), 1.5);
  for (const char* name : {"headShotCap", "dragonUpgradeReserve", "eyeUpgradeReserve",
                           "bridgeHealBehind", "zoneMargin", "healBelow", "healedAt", "healReach"})
    EXPECT_TRUE(basic.contains(name)) << name;
  EXPECT_EQ(PolicyJson(ShopPolicy::none), "{\"name\":\"none\"}");
  EXPECT_EQ(PolicyText(ShopPolicy::none), "policy none");
  // Searching backwards from position 0 gives 0 only when the text starts with this.
  EXPECT_EQ(PolicyText(ShopPolicy::basic).rfind("policy basic: headShotCap 50, critRateCap 80", 0),
            0u);
}

}  // namespace
