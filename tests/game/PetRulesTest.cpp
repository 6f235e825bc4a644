/*
 * Checks the pets' arithmetic, texts and saved form without a scene. Levels turn into prices and
 * into percentages, and the eye's percentages with the hero's health and damage give its pool,
 * shot and refill. The last tests fix the member order of the saved records and how a stored list
 * is filled up from the defaults.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/allies/InforDragon.h"
#include "game/allies/InforEyed.h"
#include "game/foundation/JsonHelper.h"

namespace {

// The prices are 1500 and 120 times the level squared. Level 1196 still fits an int at 2145624000,
// while 1197 would give 2149213500 and is held at INT_MAX. A negative level squares to the same
// price as its positive one.
TEST(PetRules, UpgradePricesAreSquaresOfTheLevelAndNeverWrap) {
  struct Row {
    int level, dragon, eye;
  };
  for (Row r : {Row{0, 0, 0}, Row{1, 1500, 120}, Row{2, 6000, 480}, Row{3, 13500, 1080},
                Row{1196, 2145624000, 171649920}, Row{1197, INT_MAX, 171937080},
                Row{4231, INT_MAX, INT_MAX}, Row{-3, 13500, 1080}}) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(pets::DragonUpgradePrice(r.level), r.dragon);
    EXPECT_EQ(pets::EyeUpgradePrice(r.level), r.eye);
  }
  // Here the product is about 6.9e21, past even 64 bits, so widening alone would not be enough to
  // hold the price at the limit.
  EXPECT_EQ(pets::DragonUpgradePrice(INT_MAX), INT_MAX);
}

TEST(PetRules, TheTimeOutTextShowsBothLengthsInTheirShortestForm) {
  EXPECT_EQ(pets::TimeLifeText(20, 4), "Robot can support their master longer. (20s -> 24s)");
  EXPECT_EQ(pets::TimeLifeText(18.5f, 0.1f),
            "Robot can support their master longer. (18.5s -> 18.6s)");
}

// Results are cut to whole numbers, and the refill is a share of the cut shot, not of the hero's
// damage: 50% of 115 gives 57, and 150% of 57 gives 85.
TEST(PetRules, TheEyesLinesGiveShareOfTheHerosHealthAndDamage) {
  struct Row {
    int lvE, lvD, lvR, health, damage;
    int pool, shot, refill;
  };
  const Row rows[] = {
      {0, 0, 0, 1000, 100, 3000, 50, 75},  // the edge case of the eye
      {0, 0, 0, 750, 115, 2250, 57, 85},   // the Warden at the start
      {0, 0, 0, 0, 0, 0, 0, 0},
      {4, 5, 3, 1000, 100, 4000, 60, 108},
  };
  for (const Row& r : rows) {
    InforEyed e;
    e.lvEnergy = r.lvE;
    e.lvDamage = r.lvD;
    e.lvRecovery = r.lvR;
    pets::ComputeBn(e);
    EXPECT_EQ(e.bnEnergy, 25 * r.lvE + 300);
    EXPECT_EQ(e.bnDamage, 2 * r.lvD + 50);
    EXPECT_EQ(e.bnRecovery, 10 * r.lvR + 150);
    pets::EyePower p = pets::EyePowerFor(e.bnEnergy, e.bnDamage, e.bnRecovery, r.health, r.damage);
    EXPECT_EQ(p.MaxEnergy, r.pool);
    EXPECT_EQ(p.Damage, r.shot);
    EXPECT_EQ(p.Recovery, r.refill);
  }
  // Huge stats stay within an int.
  EXPECT_EQ(pets::EyePowerFor(INT_MAX, 50, 150, INT_MAX, 100).MaxEnergy, INT_MAX);
}

// The bracketed steps repeat what one level adds in ComputeBn (25, 2 and 10), so the two have to
// change together.
TEST(PetRules, TheEyePanelTextsKeepTheirColourTags) {
  EXPECT_EQ(pets::EyeEnergyText(300),
            "300% of Hero's maximum health.<color=#B700FF>(+25%)</color>");
  EXPECT_EQ(pets::EyeDamageText(50), "50% of Hero's damage. <color=#FF5B00>(+2%)</color>");
  EXPECT_EQ(
      pets::EyeRecoveryText(150),
      "Energy recovery per second equivalent 150% of Mage damage.<color=#33FF00>(+10%)</color>");
}

TEST(PetRules, SavedRecordsKeepTheirMembersInOrder) {
  InforDragon d{0, "Frost Whelp", "Cold", 1, CoinUpgrade::Gold, 800, 20, 4, {1, 0, 0}};
  EXPECT_EQ(JsonHelper::ToJson(std::vector<InforDragon>{d}),
            "{\"Items\":[{\"idDragon\":0,\"Name\":\"Frost Whelp\",\"Information\":\"Cold\","
            "\"Level\":1,\"typeCoin\":0,\"CoinUnlock\":800,\"timeLife\":20.0,\"timeUpgrade\":4.0,"
            "\"PosAddDragon\":{\"x\":1.0,\"y\":0.0,\"z\":0.0}}]}");
  // ComputeBn is not called here: a new record already holds the level 0 percentages 300, 50 and
  // 150.
  InforEyed e;
  e.Name = "Seer Eye";
  std::string text = JsonHelper::ToJson(std::vector<InforEyed>{e});
  EXPECT_EQ(text,
            "{\"Items\":[{\"idEyed\":0,\"Name\":\"Seer Eye\",\"Information\":\"\",\"Level\":0,"
            "\"typeCoin\":0,\"lvEnergy\":0,\"lvDamage\":0,\"lvRecovery\":0,\"bnEnergy\":300,"
            "\"bnDamage\":50,\"bnRecovery\":150,\"PosAddEyed\":{\"x\":0.0,\"y\":0.0,\"z\":0.0}}]}");
}

// The result tells whether records were added. One stored record against three defaults gains
// those at index 1 and 2; a list of five is left as it is.
TEST(PetRules, AJoinAddsRecordsForNewPetsAndKeepsExtraOnes) {
  std::vector<InforDragon> defaults(3), stored(1);
  defaults[2].Name = "third";
  EXPECT_TRUE(pets::JoinByIndex(stored, defaults));
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2].Name, "third");
  std::vector<InforDragon> longer(5);
  EXPECT_FALSE(pets::JoinByIndex(longer, defaults));
  EXPECT_EQ(longer.size(), 5u);
}

}  // namespace
