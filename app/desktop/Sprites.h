#pragma once
// The game's small procedural sprite set (coins, gems, keys, hearts and the panels'
// pictures), painted into one RGBA atlas at start. Images name their sprite; the name is
// matched to a picture by what it mentions, so "icon_gold" and "imCoin" both draw a coin.

#include <cstdint>
#include <string_view>
#include <vector>

namespace grimward::gfx {

enum class Icon {
  None = -1,
  Coin,
  Gem,
  Key,
  Heart,
  Star,
  Gift,
  Wheel,
  Sword,
  Shield,
  Dragon,
  Eye,
  Soul,
  Hero,
  Gear,
  Check,
  Lock,
  Ring,   // a joystick's base
  Disc,   // a joystick's knob
  Skull,  // the boss banner
  Count
};

// The picture for a sprite name, or None (then the image is drawn as a flat colour).
Icon IconFor(std::string_view spriteName);

struct SpriteAtlas {
  static constexpr int kCell = 64, kColumns = 8, kRows = 3;
  static constexpr int kWidth = kCell * kColumns, kHeight = kCell * kRows;
  std::vector<std::uint8_t> rgba;  // kWidth × kHeight, top row first
  // uv rectangle of an icon: u0, v0 (top), u1, v1 (bottom).
  static void Uv(Icon icon, float& u0, float& v0, float& u1, float& v1);
};

SpriteAtlas PaintSprites();

}  // namespace grimward::gfx
