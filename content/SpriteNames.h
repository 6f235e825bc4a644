#pragma once
// Which picture of the game's sprite set a sprite name shows: the name is matched by what it
// mentions, so "icon_gold" and "imCoin" both show a coin. The data files' loader refuses a
// name that shows none (no blank square on screen); the window paints the pictures
// (app/desktop/Sprites.cpp, one painting per picture here). Header only: the window and the
// loader share it without linking each other.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace grimward {

enum class SpriteIcon {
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
  Gun,
  Book,
  Bottle,
  Jewel,  // a ring to wear
  Cloak,
  Boot,  // dodge
  Count
};

// The picture for a sprite name, or None.
inline SpriteIcon SpriteFor(std::string_view spriteName) {
  std::string s(spriteName);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (s.empty()) return SpriteIcon::None;
  using I = SpriteIcon;
  struct Rule {
    const char* word;
    I icon;
  };
  // First match wins: "joystick" holds "tick", yet is no check mark; "critdamage" is a crit;
  // a master line's picture ("icon_master_skull") is its own, "master" alone the hero.
  static const Rule kRules[] = {
      {"knob", I::Disc},    {"joystick", I::Ring}, {"gold", I::Coin},     {"coin", I::Coin},
      {"gem", I::Gem},      {"diamond", I::Gem},   {"key", I::Key},       {"heart", I::Heart},
      {"health", I::Heart}, {"life", I::Heart},    {"flask", I::Bottle},  {"bottle", I::Bottle},
      {"star", I::Star},    {"exp", I::Star},      {"crit", I::Star},     {"gift", I::Gift},
      {"box", I::Gift},     {"chest", I::Gift},    {"wheel", I::Wheel},   {"spin", I::Wheel},
      {"sword", I::Sword},  {"gun", I::Gun},       {"weapon", I::Sword},  {"pistol", I::Gun},
      {"tube", I::Gun},     {"coil", I::Gun},      {"bow", I::Gun},       {"blade", I::Sword},
      {"damage", I::Sword}, {"shield", I::Shield}, {"armor", I::Shield},  {"mail", I::Shield},
      {"cloak", I::Cloak},  {"dodge", I::Boot},    {"resist", I::Shield}, {"dragon", I::Dragon},
      {"pet", I::Dragon},   {"eye", I::Eye},       {"headshoot", I::Eye}, {"soul", I::Soul},
      {"tome", I::Book},    {"book", I::Book},     {"skull", I::Skull},   {"hero", I::Hero},
      {"player", I::Hero},  {"master", I::Hero},   {"setting", I::Gear},  {"gear", I::Gear},
      {"check", I::Check},  {"tick", I::Check},    {"lock", I::Lock},     {"ring", I::Jewel},
  };
  for (const Rule& r : kRules)
    if (s.find(r.word) != std::string::npos) return r.icon;
  return SpriteIcon::None;
}

// The set's plain pictures: a rectangle in the image's own colour (bars, dev buttons).
inline bool IsPlainSprite(std::string_view spriteName) {
  for (const char* plain : {"bar_back", "bar_fill", "button"})
    if (spriteName == plain) return true;
  return false;
}

// Whether the sprite set has this name, as a picture or a plain rectangle.
inline bool IsSpriteName(std::string_view spriteName) {
  return SpriteFor(spriteName) != SpriteIcon::None || IsPlainSprite(spriteName);
}

}  // namespace grimward
