#pragma once
// Every saved JSON key with how its loader reads it (a record or a list, its sentinel and its
// defaults). A new saved key joins here and both saved-text targets cover it.

#include "game/allies/InforBridge.h"
#include "game/allies/InforDragon.h"
#include "game/allies/InforEyed.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/hero/InforHeroes.h"
#include "game/progression/GiftRules.h"
#include "game/progression/MissionRecords.h"
#include "game/progression/PiecesForm.h"
#include "game/progression/ReadDataItem.h"
#include "game/progression/UpgradeNPCRules.h"
#include "store/common/OrderLedger.h"

namespace fuzz {

// Calls v.template Record<T>(key, sentinel, makeDefault) or v.template List<E>(...) per key,
// and v.Pieces(...) for the piece lists, which the backpack reads through its own form
// (backpack::PiecesForm: a direct reader of the encoder's text beside the list decoder), and
// v.Orders(key) for the store's ledger of payments in flight, read by OrderLedger itself.
template <class V>
void ForEachSavedKey(V& v) {
  v.template List<DailyMission>(KeySave::DataIMissions, saved::kNoData, ::CreateDailyMissions);
  v.template Record<InforRewardLogin>(KeySave::inforRewardLogin, saved::kNoData,
                                      [] { return InforRewardLogin{}; });
  // The hero list's defaults come from the scene's heroes; one unlocked, selected hero stands in.
  v.template List<DataHeroes>(KeySave::DataHeroes, saved::kNull, [] {
    DataHeroes first;
    first.isSelect = first.isUnlock = true;
    return std::vector<DataHeroes>{first};
  });
  // The gift grid: a new player's, with its gift drawn from a fixed seed.
  v.template Record<InforClickBox>(KeySave::NPCBoxGift, saved::kNoData, [] {
    engine::Random rng(1);
    return gift::NewPlayer(rng);
  });
  // The backpack is empty for a new player; item 0 at level 1 is worn (a stand-in piece here).
  v.Pieces(KeySave::DataItemBuy, saved::kNoData, [] { return std::vector<ReadDataItem>{}; });
  v.Pieces(KeySave::DataItemUsed, saved::kNoData, [] {
    ReadDataItem first;
    first.Damage = 20;
    return std::vector<ReadDataItem>{first};
  });
  // The pets' defaults come from the scene's pets; one locked dragon and the eye stand in.
  v.template List<InforDragon>(KeySave::DataDragons, saved::kNull, [] {
    return std::vector<InforDragon>{{0, "Frost Whelp", "", 1, CoinUpgrade::Gold, 800, 20, 4, {}}};
  });
  v.template List<InforEyed>(KeySave::DataEyed, saved::kNull,
                             [] { return std::vector<InforEyed>{InforEyed{}}; });
  v.template List<InforBridge>(KeySave::DataBrid, saved::kNoData,
                               [] { return std::vector<InforBridge>{}; });
  // The master's lines come from the scene's master data; one line at level 0 stands in.
  v.template List<InforNPC1>(KeySave::DataNPC1, saved::kNull, [] {
    InforNPC1 line;
    line.MaxLevel = 10;
    line.CoinUpgrade = 100;
    return std::vector<InforNPC1>{line};
  });
  v.Orders(OrderLedger::kKey);
}

}  // namespace fuzz
