#pragma once
// The backpack's two record kinds: a design-time item (`DataItem`, never written by the game)
// and an owned piece (`ReadDataItem`, saved under "DataItemBuy" and "DataItemUsed").

#include <cstdint>
#include <string>

#include "game/foundation/GameTypes.h"
#include "game/hero/InforPlayer.h"

// A design-time equipment item; its index in the item list is its id everywhere.
struct DataItem {
  int idItem = 0;
  std::string NameItem;
  int LvItem = 1;
  HeroStats stats;
  std::string imItem;  // sprite id
  typeItem type = typeItem::Gun;
  std::string other;  // for a gun item: the name of the gun it gives the hero
};

// One owned piece: the item, its level, the item's base stats copied when the piece was made
// (never changed afterwards) and its slot type. Pieces have identity: `serial` tells two
// pieces with equal saved fields apart within one run. It is not saved, and equality compares
// the saved fields only.
struct ReadDataItem : HeroStats {
  int idItem = 0;
  int LvItem = 1;
  int typeIT = 0;
  std::uint64_t serial = 0;

  template <class V>
  void Fields(V& v) {
    v("idItem", idItem);
    v("LvItem", LvItem);
    HeroStats::Fields(v);
    v("typeIT", typeIT);
  }
  bool operator==(const ReadDataItem& o) const {
    return idItem == o.idItem && LvItem == o.LvItem && typeIT == o.typeIT &&
           static_cast<const HeroStats&>(*this) == static_cast<const HeroStats&>(o);
  }
};
