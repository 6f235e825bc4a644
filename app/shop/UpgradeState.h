#pragma once
// What the hero takes into a fight: the levels bought, the pieces worn, the pets, the balances
// and the bot's fight-power figures (app/shop/ShopScore.h). The autoplay prints it before each
// fight and each report line carries it as "upgrades".

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/shop/ShopState.h"
#include "engine/core/World.h"

namespace grimward::shop {

struct WornPiece {
  typeItem slot = typeItem::Gun;
  int item = 0, level = 1;
};

struct UpgradeState {
  int attempt = 1;      // the fights on this map so far, this one included
  int playerLevel = 0;  // the stored "LevelPlayer"
  std::string hero;     // the selected hero's name (empty: none selected)
  int heroLevel = 0;
  std::array<int, 8> master{};   // the master's levels by typeNPCUpgrade
  std::vector<WornPiece> items;  // by slot
  struct Dragon {
    std::string type;  // its colour
    int level = 0;
  };
  std::optional<Dragon> dragon;           // the dragon in use
  std::optional<std::array<int, 3>> eye;  // energy, damage, recovery; none while locked
  long long gold = 0, gems = 0;
  int keys = 0, spins = 0, souls = 0;
  double dps = 0, ehp = 0, fp = 0;
};

// From the bot's view of the scene (pure); the names are those of the selected hero and of the
// dragon in use, which the view holds by index only.
UpgradeState UpgradesOf(const ShopState& s, int attempt, std::string hero, std::string dragonType);
// The scene's state now.
UpgradeState ObserveUpgrades(engine::World& world, int attempt);

// {"attempt":1,"playerLevel":0,"hero":"Warden","heroLevel":1,"master":[0,0,0,0,0,0,0,0],
//  "items":[{"slot":"Gun","item":0,"level":1}],"dragon":null|{"type":"Blue","level":1},
//  "eye":null|[1,0,0],"gold":0,"gems":0,"keys":0,"spins":10,"souls":0,"dps":..,"ehp":..,"fp":..}
std::string UpgradesJson(const UpgradeState& u);
// "upgrades map=3 attempt=1 P=2 hero=Warden/h2 master=D6,H5,HR1,CD0,CR0,Dg0,Res2,HS3
//  items=Gun:3/2,Skin:5/1 dragon=Blue/L1 eye=E1,D1,R1 gold=420 gems=35 keys=0 spins=2 souls=1
//  dps=212.4 ehp=1450 fp=8090" (one line; "none" for no items, dragon or eye).
std::string UpgradesText(int map, const UpgradeState& u);

}  // namespace grimward::shop
