#pragma once
// The pets' enumerations, stored as their integer values (CoinUpgrade is shared, GameTypes.h).

#include <cstdint>

#include "game/foundation/GameTypes.h"

enum class typeDragon : std::int32_t { Blue = 0, Red = 1, Gold = 2, Green = 3 };
// The eye carries a colour too; nothing depends on it.
enum class typeEyed : std::int32_t { Blue = 0, Red = 1, Gold = 2, Green = 3 };

template <>
struct EnumNames<typeDragon> {
  static constexpr std::array<std::string_view, 4> names{"Blue", "Red", "Gold", "Green"};
};
template <>
struct EnumNames<typeEyed> {
  static constexpr std::array<std::string_view, 4> names{"Blue", "Red", "Gold", "Green"};
};
