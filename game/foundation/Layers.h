#pragma once
// The scene's layers, the search masks built from them and which trigger contacts are
// reported. Fixed in code: components compare against these numbers, so data files name
// layers only to have them checked.

#include <array>
#include <optional>
#include <string_view>

#include "engine/math/Math.h"
#include "game/foundation/KeySave.h"

namespace engine {
class Physics;
}

enum class GameLayer : int {
  Default = 0,
  Ground = 1,
  Wall = 2,
  Hero = 3,
  Enemy = 4,
  BossHitbox = 5,
  HeroShot = 6,
  EnemyShot = 7,
  Zone = 8,
  FX = 9,
  Preview = 10,
  UI = 11,
};

inline constexpr std::array<std::string_view, 12> kLayerNames{
    "Default",  "Ground",    "Wall", "Hero", "Enemy",   "BossHitbox",
    "HeroShot", "EnemyShot", "Zone", "FX",   "Preview", "UI"};

constexpr int LayerIndex(GameLayer l) { return static_cast<int>(l); }
constexpr engine::LayerMask MaskOf(GameLayer l) { return engine::LayerBit(LayerIndex(l)); }

inline std::optional<GameLayer> LayerFromName(std::string_view name) {
  for (std::size_t i = 0; i < kLayerNames.size(); ++i)
    if (kLayerNames[i] == name) return static_cast<GameLayer>(i);
  return std::nullopt;
}

// What each searcher looks for.
namespace masks {
// The hero's LayerCheckWall.
inline constexpr engine::LayerMask Wall = MaskOf(GameLayer::Wall);
// Searched by the hero, hero bullets, pets and the drone.
inline constexpr engine::LayerMask Enemy = MaskOf(GameLayer::Enemy);
// Searched by enemies, bosses, demo targets and the hole trap.
inline constexpr engine::LayerMask Hero = MaskOf(GameLayer::Hero);
}  // namespace masks

// Every tag the scene uses (the constants of KeySave); the last three are registered and
// unused.
inline constexpr std::array<std::string_view, 13> kTagNames{
    KeySave::Untagged,    KeySave::Player,       KeySave::Enemy,       KeySave::Boss,
    KeySave::BossEnemy,   KeySave::BulletKnight, KeySave::BulletEnemy, KeySave::DamageKnight,
    KeySave::DamageEnemy, KeySave::Defense,      KeySave::AIPlayer,    KeySave::DamageAIPlayer,
    KeySave::BulletAI};

inline bool IsKnownTag(std::string_view tag) {
  for (auto t : kTagNames)
    if (t == tag) return true;
  return false;
}

// Turns off every layer pair except the reported trigger contacts: HeroShot with Enemy,
// BossHitbox and Wall; EnemyShot with Hero; Zone with Hero; Enemy with Hero.
void ApplyLayerContacts(engine::Physics& physics);
