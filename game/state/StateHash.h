#pragma once
// A 64-bit digest of what decides a fight: the hero's place, health and purse, the director's
// turn and every unit under it (place, health, death). Folding it in every frame catches a run
// that strays from another one mid-fight, even when both end alike (every unit dead and gone
// from the director); a replay must end on the same value.

#include <cstdint>

#include "engine/core/World.h"

namespace grimward {

// 64-bit FNV-1a over the values added.
class StateHash {
 public:
  void Add(std::uint64_t v);
  void Add(float f);
  void Add(engine::Vec3 v);
  void AddInt(long long v) { Add(static_cast<std::uint64_t>(v)); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Adds this frame's fight state.
void AddFightState(StateHash& h, engine::World& world);

}  // namespace grimward
