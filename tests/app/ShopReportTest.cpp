// The report's account of the bot's shopping: the JSON list and the text say the same, a free
// action has a null coin, a prize is its kind and value.
#include <gtest/gtest.h>

#include "app/shop/ShopReport.h"

namespace {
using grimward::shop::ShopChoice;

TEST(ShopReport, JsonAndTextListTheChoicesInOrder) {
  std::vector<ShopChoice> bought{
      {"master", "upgrade", 0, 3, 300, CoinUpgrade::Gold, std::nullopt},
      {"heroes", "select", 1, 1, 0, std::nullopt, std::nullopt},
      {"wheel", "spin", 0, 9, 0, std::nullopt, grimward::shop::ShopPrize{"Key", 5}},
  };
  EXPECT_EQ(grimward::shop::BoughtJson(bought),
            "[{\"station\":\"master\",\"action\":\"upgrade\",\"target\":0,\"level\":3,"
            "\"price\":300,\"coin\":\"Gold\"},"
            "{\"station\":\"heroes\",\"action\":\"select\",\"target\":1,\"level\":1,"
            "\"price\":0,\"coin\":null},"
            "{\"station\":\"wheel\",\"action\":\"spin\",\"target\":0,\"level\":9,"
            "\"price\":0,\"coin\":null,\"prize\":{\"kind\":\"Key\",\"value\":5}}]");
  EXPECT_EQ(grimward::shop::BoughtText(bought),
            "bought master upgrade 0 to level 3 for 300 Gold, heroes select 1 to level 1 for "
            "nothing, wheel spin 0 to level 9 for nothing won 5 Key");
  EXPECT_EQ(grimward::shop::BoughtJson({}), "[]");
  EXPECT_EQ(grimward::shop::BoughtText({}), "bought none");
}

}  // namespace
