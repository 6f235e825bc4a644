#pragma once
// stations.json: where each station of the home plaza stands, the reach of its trigger and the
// player level that opens it.

#include <array>
#include <string_view>

#include "engine/math/Math.h"
#include "game/foundation/GameTypes.h"

namespace grimward {

// The six stations, in the order the data file and the scene list them.
enum class StationId { master, dragon, eye, gift, merchant, wheel };

// When a station checks the player level: at its start and after every level-up, or never
// (open from the start).
enum class StationCheck { startAndLevelUp, never };

struct StationData {
  engine::Vec3 position{};
  float triggerRadius = 2.5f;
  int levelUnlock = 0;
  StationCheck checkUnlock = StationCheck::startAndLevelUp;
};

struct StationsData {
  std::array<StationData, 6> stations{};  // by StationId

  const StationData& Of(StationId id) const { return stations[static_cast<std::size_t>(id)]; }
  StationData& Of(StationId id) { return stations[static_cast<std::size_t>(id)]; }
};

}  // namespace grimward

template <>
struct EnumNames<grimward::StationId> {
  static constexpr std::array<std::string_view, 6> names{"master", "dragon",   "eye",
                                                         "gift",   "merchant", "wheel"};
};
template <>
struct EnumNames<grimward::StationCheck> {
  static constexpr std::array<std::string_view, 2> names{"startAndLevelUp", "never"};
};
