#pragma once
// The fight's live shots, units, heroes and pickups (active and enabled), kept by those
// components themselves as they go live and leave, so what reads the fight every frame (the
// window's effects) finds them without walking the whole scene. Order is not kept.

#include <algorithm>
#include <vector>

namespace engine {
class World;
}
namespace enemies {
class UnitBase;
}
class InforBullet;
class ItemBonues;
class PlayerControl;

class FightRoster {
 public:
  explicit FightRoster(engine::World&) {}
  static FightRoster& Of(engine::World& world);

  std::vector<InforBullet*> shots;
  std::vector<enemies::UnitBase*> units;
  std::vector<PlayerControl*> heroes;
  std::vector<ItemBonues*> pickups;

  template <class T>
  static void Join(std::vector<T*>& list, T* item) {
    list.push_back(item);
  }
  template <class T>
  static void Leave(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  }
};
