#pragma once
// Where the hero reaches controllers that come with their own stations and panels (the
// master, the backpack, the heroes panel). A controller fills its slot
// when it is created and clears it when destroyed; an empty slot means the controller is not
// in the scene, and the hero does without it.

#include <functional>
#include <optional>

#include "game/hero/InforPlayer.h"

class PlayerControl;

struct HeroLinks {
  // The master upgrades' stat bonus (NPCControl.GetDataNPC).
  static inline std::function<InforPlayer()> masterBonus;
  // The equipped items' stat bonus (BackpackControl.GetDataBackpack).
  static inline std::function<InforPlayer()> backpackBonus;
  // The newcomer offer check before the first frame (BackpackControl.CHeckIAPNewBie).
  static inline std::function<void()> newbieOffer;
  // Builds the heroes panel from the models and the roster (PanelHeroes.LoadAllItemHeroes).
  static inline std::function<void(PlayerControl&)> heroesPanel;
};
