#pragma once
// The game's small procedural sprite set (coins, gems, keys, hearts and the panels'
// pictures), painted into one RGBA atlas at start. Images name their sprite; the name is
// matched to a picture by what it mentions (content/SpriteNames.h).

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/SpriteNames.h"

namespace grimward::gfx {

// The pictures and which sprite names show them: content/SpriteNames.h.
using Icon = SpriteIcon;
// The picture for a sprite name, or None (then the image is drawn as a flat colour).
inline Icon IconFor(std::string_view spriteName) { return SpriteFor(spriteName); }

struct SpriteAtlas {
  static constexpr int kCell = 64, kColumns = 8, kRows = 4;
  static constexpr int kWidth = kCell * kColumns, kHeight = kCell * kRows;
  std::vector<std::uint8_t> rgba;  // kWidth × kHeight, top row first
  // uv rectangle of an icon: u0, v0 (top), u1, v1 (bottom).
  static void Uv(Icon icon, float& u0, float& v0, float& u1, float& v1);
};

SpriteAtlas PaintSprites();

}  // namespace grimward::gfx
