/*
 * Defines the game's shared enumerations and converts their values to and from member names. Each
 * enumeration has a name table, made by a macro that is removed again after use, and the three
 * templates at the end work on those tables alone. A value doubles as the index into its table, so
 * values must start at 0 and run without gaps. A new member therefore needs its name appended to
 * the matching table in the same change.
 */
#pragma once
// The game's shared enumerations. Stored as their integer values (saves, wave tables), so the
// member order is a file format: append only.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class TypeEnemy : std::int32_t {
  EnemyIcicle = 0,
  EnemyPlantChewer = 1,
  EnemyScorpling = 2,
  EnemySnake = 3,
  EnemySpike = 4,
  EnemySunflowerFairy = 5,
  EnemyWind = 6,
  EnemyWolf = 7,
  EnemyWorm = 8,
};

enum class TypeBoss : std::int32_t {
  BossScorpion = 0,
  BossSnake = 1,
  BossSunflora = 2,
  BossWindMage = 3,
  BossWolf = 4,
  BossWorm = 5,
  BossWraith = 6,
};

enum class ColorEnemy : std::int32_t { Brass = 0, Dark = 1, Green = 2, White = 3 };

enum class TypeSkillBoss : std::int32_t {
  ShootSpear = 0,
  Punch = 1,
  Tornado = 2,
  Bumerang = 3,
  MatricBoom = 4,
  LazeIce = 5,
  WaterSpell = 6,
  RedZone = 7,
};

// What a strike marker adds besides its damage; only EFMeteo has an effect.
enum class typeSkill : std::int32_t { Null = 0, EFBoom = 1, EFZone = 2, EFMeteo = 3 };

enum class typeGun : std::int32_t { Electric = 0, Heal = 1, Boom = 2, Spread = 3, Hand = 4 };

enum class TypeBLMove : std::int32_t {
  Nomove = 0,
  Machine = 1,
  Rocket = 2,
  Catapult = 3,
  Chasing = 4,
  Vector = 5,
};

// An equipment piece's slot.
enum class typeItem : std::int32_t { Gun = 0, Skin = 1, Book = 2, Bottle = 3, Sword = 4, Ring = 5 };

// A stat row of the equipment and hero panels.
enum class typeItemProperties : std::int32_t {
  // The numbering differs from typeNPCUpgrade although the stats match: HealthRecovery is 5 here
  // and 2 there, where 5 means Dodge. Convert between the two member by member, never by casting
  // the integer.
  Damage = 0,
  Health = 1,
  CritDamage = 2,
  CritRate = 3,
  Dodge = 4,
  HealthRecovery = 5,
  Resistance = 6,
  HeadShoot = 7,
};

// The currency of a price.
enum class CoinUpgrade : std::int32_t { Gold = 0, Gem = 1 };

// The hero stat one master upgrade line raises.
enum class typeNPCUpgrade : std::int32_t {
  Damage = 0,
  Health = 1,
  HealthRecovery = 2,
  CritDamage = 3,
  CritRate = 4,
  Dodge = 5,
  Resistance = 6,
  // Spelled HeadShot here but HeadShoot in typeItemProperties, so the name text of one is not
  // found in the other's table.
  HeadShot = 7,
};

// Member names, in value order, for data files and log lines.
template <class E>
struct EnumNames;

// The array length is taken from the argument list, so adding a name needs no separate count.
#define GRIMWARD_ENUM_NAMES(E, ...)                                                             \
  template <>                                                                                   \
  struct EnumNames<E> {                                                                         \
    static constexpr std::array<std::string_view, std::size({__VA_ARGS__})> names{__VA_ARGS__}; \
  };

// The compiler does not compare these lists with the enumerations. A name left out in the middle
// would shift every later one, and both lookups would then return wrong members without an error.
GRIMWARD_ENUM_NAMES(TypeEnemy, "EnemyIcicle", "EnemyPlantChewer", "EnemyScorpling", "EnemySnake",
                    "EnemySpike", "EnemySunflowerFairy", "EnemyWind", "EnemyWolf", "EnemyWorm")
GRIMWARD_ENUM_NAMES(TypeBoss, "BossScorpion", "BossSnake", "BossSunflora", "BossWindMage",
                    "BossWolf", "BossWorm", "BossWraith")
GRIMWARD_ENUM_NAMES(ColorEnemy, "Brass", "Dark", "Green", "White")
GRIMWARD_ENUM_NAMES(TypeSkillBoss, "ShootSpear", "Punch", "Tornado", "Bumerang", "MatricBoom",
                    "LazeIce", "WaterSpell", "RedZone")
GRIMWARD_ENUM_NAMES(typeSkill, "Null", "EFBoom", "EFZone", "EFMeteo")
GRIMWARD_ENUM_NAMES(typeGun, "Electric", "Heal", "Boom", "Spread", "Hand")
GRIMWARD_ENUM_NAMES(TypeBLMove, "Nomove", "Machine", "Rocket", "Catapult", "Chasing", "Vector")
GRIMWARD_ENUM_NAMES(typeItem, "Gun", "Skin", "Book", "Bottle", "Sword", "Ring")
GRIMWARD_ENUM_NAMES(typeItemProperties, "Damage", "Health", "CritDamage", "CritRate", "Dodge",
                    "HealthRecovery", "Resistance", "HeadShoot")
GRIMWARD_ENUM_NAMES(CoinUpgrade, "Gold", "Gem")
GRIMWARD_ENUM_NAMES(typeNPCUpgrade, "Damage", "Health", "HealthRecovery", "CritDamage", "CritRate",
                    "Dodge", "Resistance", "HeadShot")
#undef GRIMWARD_ENUM_NAMES

template <class E>
constexpr std::string_view EnumName(E value) {
  const auto& names = EnumNames<E>::names;
  // A negative value becomes a very large index, so the one bound check below covers both ends and
  // yields an empty name.
  auto i = static_cast<std::size_t>(value);
  return i < names.size() ? names[i] : std::string_view{};
}

// The match is exact, including case: "EnemyWolf" is found at index 7 and becomes that member,
// while "enemywolf" gives no value. Callers must handle the empty result.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// Counts the names, not the enumerators: TypeEnemy gives 9, so its valid values are 0 to 8. An
// enumeration without a name table fails to compile here.
template <class E>
constexpr int EnumCount() {
  return static_cast<int>(EnumNames<E>::names.size());
}
