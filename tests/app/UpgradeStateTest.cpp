// The upgrade state the autoplay prints before each fight and reports as "upgrades": read from
// the bot's view of the scene, with the master's levels placed by the stat each line raises,
// the worn pieces by slot, a dragon only when one is in use and the eye only once its station
// is open.
#include <gtest/gtest.h>

#include "app/shop/ShopScore.h"
#include "app/shop/UpgradeState.h"

namespace {
using namespace grimward::shop;

ReadDataItem Piece(int slot, int id, int level) {
  ReadDataItem p;
  p.typeIT = slot;
  p.idItem = id;
  p.LvItem = level;
  return p;
}

// A returning player: two master lines listed out of stat order, two pieces worn out of slot
// order, a second hero selected, one of two dragons in use, the eye open.
ShopState Returning() {
  ShopState s;
  s.gold = 420;
  s.gems = 35;
  s.playerLevel = 2;
  s.keys = 1;
  s.spins = 2;
  s.souls = 3;
  s.enemyDamage = 30;
  s.hero.Damage = 120;
  s.hero.Health = 900;
  s.hero.CritRate = 10;
  s.hero.CritDamage = 200;
  s.hero.Resistance = 4;
  s.master = {{typeNPCUpgrade::HeadShot, 3, 10, 1, 100, CoinUpgrade::Gem},
              {typeNPCUpgrade::Damage, 6, 20, 5, 100, CoinUpgrade::Gold}};
  s.heroes = {HeroState{2, 10, 400, true, true, {}}, HeroState{4, 10, 400, true, false, {}}};
  s.backpack.used = {Piece(4, 7, 1), Piece(0, 3, 2)};
  s.pets.dragons = {DragonOffer{0, false, true, 800, 2}, DragonOffer{1, false, false, 2000, 3}};
  s.pets.eyeOpen = true;
  s.pets.eye = true;
  s.pets.eyeLv = {1, 2, 0};
  return s;
}

TEST(UpgradeState, ReadsLevelsPiecesPetsAndBalancesFromTheBotsView) {
  const ShopState s = Returning();
  UpgradeState u = UpgradesOf(s, 2, "Paladin", "Red");
  EXPECT_EQ(u.attempt, 2);
  EXPECT_EQ(u.playerLevel, 2);
  EXPECT_EQ(u.hero, "Paladin");
  EXPECT_EQ(u.heroLevel, 2);  // the selected hero's, not the last one's
  EXPECT_EQ(u.master, (std::array<int, 8>{6, 0, 0, 0, 0, 0, 0, 3}));
  ASSERT_EQ(u.items.size(), 2u);
  EXPECT_EQ(u.items[0].slot, typeItem::Gun);
  EXPECT_EQ(u.items[0].item, 3);
  EXPECT_EQ(u.items[1].slot, typeItem::Sword);
  ASSERT_TRUE(u.dragon);
  EXPECT_EQ(u.dragon->type, "Red");
  EXPECT_EQ(u.dragon->level, 2);  // the one in use
  ASSERT_TRUE(u.eye);
  EXPECT_EQ(*u.eye, (std::array<int, 3>{1, 2, 0}));
  EXPECT_EQ(u.gold, 420);
  EXPECT_EQ(u.gems, 35);
  EXPECT_EQ(u.keys, 1);
  EXPECT_EQ(u.spins, 2);
  EXPECT_EQ(u.souls, 3);
  EXPECT_DOUBLE_EQ(u.dps, Dps(s.hero));
  EXPECT_DOUBLE_EQ(u.ehp, EffectiveHealth(s.hero, 30));
  EXPECT_DOUBLE_EQ(u.fp, FightPower(s.hero, 30));

  // No dragon in use, the eye's station still locked: both are null.
  ShopState fresh = s;
  for (DragonOffer& d : fresh.pets.dragons) d.inUse = false;
  fresh.pets.eyeOpen = false;
  UpgradeState f = UpgradesOf(fresh, 1, "Warden", "");
  EXPECT_FALSE(f.dragon);
  EXPECT_FALSE(f.eye);
}

TEST(UpgradeState, JsonMembersAndTextLineInTheirOrder) {
  UpgradeState u = UpgradesOf(Returning(), 1, "Warden", "Red");
  u.dps = 212.4;
  u.ehp = 1450;
  u.fp = 8090.25;
  EXPECT_EQ(UpgradesJson(u),
            "{\"attempt\":1,\"playerLevel\":2,\"hero\":\"Warden\",\"heroLevel\":2,"
            "\"master\":[6,0,0,0,0,0,0,3],\"items\":[{\"slot\":\"Gun\",\"item\":3,\"level\":2},"
            "{\"slot\":\"Sword\",\"item\":7,\"level\":1}],\"dragon\":{\"type\":\"Red\","
            "\"level\":2},\"eye\":[1,2,0],\"gold\":420,\"gems\":35,\"keys\":1,\"spins\":2,"
            "\"souls\":3,\"dps\":212.4,\"ehp\":1450,\"fp\":8090.25}");
  EXPECT_EQ(UpgradesText(3, u),
            "upgrades map=3 attempt=1 P=2 hero=Warden/h2 master=D6,H0,HR0,CD0,CR0,Dg0,Res0,HS3 "
            "items=Gun:3/2,Sword:7/1 dragon=Red/L2 eye=E1,D2,R0 gold=420 gems=35 keys=1 "
            "spins=2 souls=3 dps=212.4 ehp=1450 fp=8090.25");
  UpgradeState quoted = u;
  quoted.hero = "The \"Old\" One";
  EXPECT_NE(UpgradesJson(quoted).find("\"hero\":\"The \\\"Old\\\" One\","), std::string::npos)
      << UpgradesJson(quoted);
  UpgradeState none;
  const std::string json = UpgradesJson(none);
  EXPECT_NE(json.find("\"items\":[],\"dragon\":null,\"eye\":null,"), std::string::npos) << json;
  const std::string text = UpgradesText(0, none);
  EXPECT_NE(text.find(" items=none dragon=none eye=none "), std::string::npos) << text;
}

}  // namespace
