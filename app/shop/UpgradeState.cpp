/*
 * Snapshots what the hero brings to a fight and writes it out as JSON or as one text line.
 * ObserveUpgrades reads the scene into a ShopState, looks up the names which that state holds only
 * by index, and passes both to UpgradesOf, which flattens them without touching the world. The two
 * writers read only the resulting UpgradeState, so for one snapshot they report the same levels,
 * balances and power figures.
 */
#include "app/shop/UpgradeState.h"

#include <algorithm>

#include "app/Autoplay.h"
#include "app/shop/Errand.h"
#include "app/shop/ShopReport.h"
#include "app/shop/ShopScore.h"
#include "game/allies/NPCBulletBot.h"
#include "game/allies/PetDragonControl.h"
#include "game/hero/PlayerControl.h"

namespace grimward::shop {

namespace {

// The master's lines by typeNPCUpgrade, as the text line names them.
constexpr std::array<const char*, 8> kMasterShort{"D", "H", "HR", "CD", "CR", "Dg", "Res", "HS"};

std::string SlotName(typeItem t) { return std::string(EnumName(t)); }

}  // namespace

// Parts that s lacks keep the defaults of UpgradeState: heroLevel stays 0 with no hero selected,
// and dragon and eye stay empty.
UpgradeState UpgradesOf(const ShopState& s, int attempt, std::string hero, std::string dragonType) {
  UpgradeState u;
  u.attempt = attempt;
  u.playerLevel = s.playerLevel;
  u.hero = std::move(hero);
  for (const HeroState& h : s.heroes)
    if (h.selected) u.heroLevel = h.level;
  for (const MasterLineState& l : s.master) {
    // The enum value is the index, so the lines of s.master may come in any order. A line outside
    // the eight entries is dropped; a negative value would become a huge index and fail the same
    // test.
    auto i = static_cast<std::size_t>(l.stat);
    if (i < u.master.size()) u.master[i] = l.level;
  }
  for (const ReadDataItem& p : s.backpack.used)
    u.items.push_back({static_cast<typeItem>(p.typeIT), p.idItem, p.LvItem});
  // Both writers print items in this order. The stable sort keeps pieces that share a slot in
  // backpack order, so the same backpack gives the same text.
  std::stable_sort(u.items.begin(), u.items.end(),
                   [](const WornPiece& a, const WornPiece& b) { return a.slot < b.slot; });
  for (const DragonOffer& d : s.pets.dragons)
    if (d.inUse) u.dragon = UpgradeState::Dragon{std::move(dragonType), d.level};
  // Both conditions must hold for the levels to be reported; otherwise the eye prints as null or
  // none rather than as three zeros.
  if (s.pets.eyeOpen && s.pets.eye) u.eye = s.pets.eyeLv;
  u.gold = s.gold;
  u.gems = s.gems;
  u.keys = s.keys;
  u.spins = s.spins;
  u.souls = s.souls;
  // The three figures come from the same stats and enemy hit, so they can be checked against each
  // other: dps 212.4 and ehp 1450 give 212.4 * 38.08, about 8088.
  u.dps = Dps(s.hero);
  u.ehp = EffectiveHealth(s.hero, s.enemyDamage);
  u.fp = FightPower(s.hero, s.enemyDamage);
  return u;
}

// A missing singleton, or an entry missing from its list, leaves that name empty; the levels still
// come from the ShopState.
UpgradeState ObserveUpgrades(engine::World& world, int attempt) {
  ShopState s = Observe(world, AllErrands(world));
  std::string hero, dragon;
  if (auto* player = PlayerControl::Instance())
    for (std::size_t i = 0; i < player->ListHeroes.size() && i < player->ListDataHeroes.size(); ++i)
      if (player->ListDataHeroes[i].isSelect && player->ListHeroes[i])
        hero = player->ListHeroes[i]->NameHeroes;
  if (auto* station = NPCBulletBot::Instance())
    for (const DragonOffer& d : s.pets.dragons) {
      // The id indexes the station's own list; a negative one becomes a huge index here and fails
      // the bound check below.
      auto i = static_cast<std::size_t>(d.id);
      if (d.inUse && i < station->ListDragon.size() && station->ListDragon[i])
        dragon = std::string(EnumName(station->ListDragon[i]->typeD));
    }
  return UpgradesOf(s, attempt, std::move(hero), std::move(dragon));
}

std::string UpgradesJson(const UpgradeState& u) {
  // The hero's name comes from the data, so it may hold anything; enum names are plain words.
  std::string out = "{\"attempt\":" + std::to_string(u.attempt) +
                    ",\"playerLevel\":" + std::to_string(u.playerLevel) +
                    ",\"hero\":" + Quoted(u.hero) +
                    ",\"heroLevel\":" + std::to_string(u.heroLevel) + ",\"master\":[";
  for (std::size_t i = 0; i < u.master.size(); ++i)
    out += (i ? "," : "") + std::to_string(u.master[i]);
  out += "],\"items\":[";
  for (std::size_t i = 0; i < u.items.size(); ++i)
    out += std::string(i ? "," : "") + "{\"slot\":\"" + SlotName(u.items[i].slot) +
           "\",\"item\":" + std::to_string(u.items[i].item) +
           ",\"level\":" + std::to_string(u.items[i].level) + "}";
  out += "],\"dragon\":";
  out += u.dragon ? "{\"type\":\"" + u.dragon->type +
                        "\",\"level\":" + std::to_string(u.dragon->level) + "}"
                  : std::string("null");
  out += ",\"eye\":";
  out += u.eye ? "[" + std::to_string((*u.eye)[0]) + "," + std::to_string((*u.eye)[1]) + "," +
                     std::to_string((*u.eye)[2]) + "]"
               : std::string("null");
  out += ",\"gold\":" + std::to_string(u.gold) + ",\"gems\":" + std::to_string(u.gems) +
         ",\"keys\":" + std::to_string(u.keys) + ",\"spins\":" + std::to_string(u.spins) +
         ",\"souls\":" + std::to_string(u.souls) + ",\"dps\":" + ReportNumber(u.dps) +
         ",\"ehp\":" + ReportNumber(u.ehp) + ",\"fp\":" + ReportNumber(u.fp) + "}";
  return out;
}

std::string UpgradesText(int map, const UpgradeState& u) {
  std::string out = "upgrades map=" + std::to_string(map) +
                    " attempt=" + std::to_string(u.attempt) +
                    " P=" + std::to_string(u.playerLevel) +
                    " hero=" + (u.hero.empty() ? std::string("none") : u.hero) + "/h" +
                    std::to_string(u.heroLevel) + " master=";
  // Both arrays have eight entries in typeNPCUpgrade order, so index i names and reads the same
  // line: level 6 at index 0 prints as D6.
  for (std::size_t i = 0; i < u.master.size(); ++i)
    out += std::string(i ? "," : "") + kMasterShort[i] + std::to_string(u.master[i]);
  out += " items=";
  if (u.items.empty()) out += "none";
  for (std::size_t i = 0; i < u.items.size(); ++i)
    out += std::string(i ? "," : "") + SlotName(u.items[i].slot) + ":" +
           std::to_string(u.items[i].item) + "/" + std::to_string(u.items[i].level);
  out += " dragon=" +
         (u.dragon ? u.dragon->type + "/L" + std::to_string(u.dragon->level) : std::string("none"));
  out += " eye=" + (u.eye ? "E" + std::to_string((*u.eye)[0]) + ",D" + std::to_string((*u.eye)[1]) +
                                ",R" + std::to_string((*u.eye)[2])
                          : std::string("none"));
  out += " gold=" + std::to_string(u.gold) + " gems=" + std::to_string(u.gems) +
         " keys=" + std::to_string(u.keys) + " spins=" + std::to_string(u.spins) +
         " souls=" + std::to_string(u.souls) + " dps=" + ReportNumber(u.dps) +
         " ehp=" + ReportNumber(u.ehp) + " fp=" + ReportNumber(u.fp);
  return out;
}

}  // namespace grimward::shop
