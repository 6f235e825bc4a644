/*
 * Pairs the scene side of a hero, its model with design values, with the roster record that
 * carries its level, unlock and selection state.
 */
#pragma once
// A hero model of the scene and the saved state of one hero of the roster.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "game/hero/InforPlayer.h"

class InforHeroes : public engine::Component {
 public:
  engine::Ref<engine::Animator> Anim;
  engine::Ref<engine::GameObject> PosGun;
  InforDefaultHeroes DataHeroes;
  int gemUnlock = 0;
  bool isUnlock = false;
  int MaxLevel = 1;
  std::string imItemHeroes;
  std::string NameHeroes;
};

// PlayerControl uses idHeroes as an index into its model list and takes the first record with
// isSelect set as the current hero.
struct DataHeroes {
  int idHeroes = 0;
  int LevelHeroes = 1;
  int VlUnlock = 0;
  bool isSelect = false;
  bool isUnlock = false;
  int MaxLevel = 1;

  template <class V>
  void Fields(V& v) {
    v("idHeroes", idHeroes);
    v("LevelHeroes", LevelHeroes);
    v("VlUnlock", VlUnlock);
    v("isSelect", isSelect);
    v("isUnlock", isUnlock);
    v("MaxLevel", MaxLevel);
  }
  bool operator==(const DataHeroes&) const = default;
};
