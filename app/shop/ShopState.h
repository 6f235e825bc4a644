#pragma once
// What the autoplay bot knows when it decides what to buy, and what it chose. Plain data: the
// decisions are pure functions of a ShopState (app/shop/Errand.h), so they can be tested and
// timed without a world. Each station's errand adds its own part to the state below.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/shop/BackpackShop.h"
#include "app/shop/PetState.h"
#include "game/foundation/GameTypes.h"
#include "game/hero/InforPlayer.h"

namespace grimward::shop {

// --policy: none buys nothing (the fights of a bot that never shops), basic shops as a
// careful player would.
enum class ShopPolicy { none, basic };

std::optional<ShopPolicy> PolicyFromName(const std::string& name);
const char* PolicyName(ShopPolicy p);

// What a draw gave: "Gem", "Key" or "Equid" (a piece of equipment) and how many, or which item.
struct ShopPrize {
  std::string kind;
  int value = 0;
  bool operator==(const ShopPrize&) const = default;
};

// One thing the bot did at a station or a menu panel, as the report lists it.
struct ShopChoice {
  std::string station;  // "master", "backpack", "heroes", "gift", "wheel", ...
  std::string action;   // "upgrade", "equip", "unequip", "merge", "sell", "buy", "select", ...
  int target = 0;       // the line, item or hero id
  int level = 0;        // its level after the action
  long long price = 0;
  std::optional<CoinUpgrade> coin;  // none when nothing is paid
  std::optional<ShopPrize> prize;   // what a draw gave (the wheel)

  bool operator==(const ShopChoice&) const = default;
};

// One master line as the bot sees it (its price: basePrice x (level + 1)).
struct MasterLineState {
  typeNPCUpgrade stat = typeNPCUpgrade::Damage;
  int level = 0, maxLevel = 0, step = 0, basePrice = 0;
  CoinUpgrade coin = CoinUpgrade::Gold;
};

// One hero of the roster (every level and the unlock cost gemUnlock gems).
struct HeroState {
  int level = 1, maxLevel = 1, gemUnlock = 0;
  bool unlocked = false, selected = false;
  InforDefaultHeroes base{};
};

// A toll bridge as the bot sees it: the toll still to pay, the full price, and whether a
// healing zone lies behind its wall.
struct BridgeState {
  int id = 0;
  int remaining = 0, price = 0;
  bool heals = false;
};

struct ShopState {
  long long gold = 0, gems = 0;
  int playerLevel = 0;  // the stored "LevelPlayer" (missing = 0)
  int map = 0;          // the map about to be fought
  // The mean damage of one enemy hit on that map, for the hero's effective health.
  double enemyDamage = 25;
  InforPlayer hero{};  // the hero's composed stats now
  BackpackShop backpack;
  PetsState pets;  // the dragon and eye stations

  std::vector<MasterLineState> master;  // by line id
  std::vector<HeroState> heroes;        // by hero id
  // The wheel (app/shop/WheelErrand.cpp): spins held, a turn running, the seconds to the next
  // spin regained, and the prize of the segment it last stopped on.
  int spins = 0;
  bool spinning = false;
  float spinTimer = 0;
  std::optional<ShopPrize> wheelPrize;
  // The gift boxes (app/shop/GiftErrand.cpp): keys held, the grid's level and its boxes (true
  // where open).
  int keys = 0;
  int giftLevel = 1;
  std::vector<bool> giftOpened;
  // The merchant (app/shop/MerchantErrand.cpp): souls, each offer's slot and what it would add
  // to the hero's fight power, and the slots that hold a piece already.
  struct Offer {
    int id = 0;
    int slot = 0;
    double gain = 0;
  };
  int souls = 0;
  std::vector<Offer> offers;
  std::array<bool, 6> slotHeld{};
  // The toll bridges (app/shop/BridgeErrand.cpp).
  std::vector<BridgeState> bridges;

  long long Balance(CoinUpgrade c) const { return c == CoinUpgrade::Gem ? gems : gold; }
  // Pays a price in a currency (the state after a purchase the bot plans).
  void Pay(CoinUpgrade c, long long price) { (c == CoinUpgrade::Gem ? gems : gold) -= price; }
};

}  // namespace grimward::shop
