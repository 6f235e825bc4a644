#pragma once
// What happens after every level-up besides the hero's stats: the stations check their lock
// again (and anything else that depends on the player level adds itself here). A component
// adds its call when it wakes and removes it when destroyed, by the id it got; the list is a
// static that outlives worlds, so a call holds a reference to its component, never `this`.

#include <functional>
#include <map>

struct StationLinks {
  static int AddLevelUp(std::function<void()> call) {
    int id = ++lastId();
    calls().emplace(id, std::move(call));
    return id;
  }
  static void RemoveLevelUp(int id) { calls().erase(id); }
  // Called by the game controller once per level gained, after the level is stored.
  static void LevelUp() {
    // A call may add or remove others: walk a copy.
    auto now = calls();
    for (auto& [id, call] : now)
      if (call) call();
  }

 private:
  static std::map<int, std::function<void()>>& calls() {
    static std::map<int, std::function<void()>> list;
    return list;
  }
  static int& lastId() {
    static int id = 0;
    return id;
  }
};
