// Which picture a sprite name shows: the first word of the rules it mentions decides, so a
// name that mentions two pictures must show the one it is about.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/SpriteNames.h"

namespace {

using grimward::SpriteFor;
using grimward::SpriteIcon;

TEST(SpriteNames, ANameShowsThePictureItIsAbout) {
  const std::pair<const char*, SpriteIcon> cases[] = {
      {"icon_master_skull", SpriteIcon::Skull},  // not the hero: "master" is only the station
      {"icon_master_heart", SpriteIcon::Heart},
      {"icon_master_eye", SpriteIcon::Eye},
      {"icon_master", SpriteIcon::Hero},
      {"hero_warden", SpriteIcon::Hero},
      {"icon_skull", SpriteIcon::Skull},
      {"icon_joystick", SpriteIcon::Ring},  // holds "tick"
      {"joystick_knob", SpriteIcon::Disc},
      {"icon_stat_critdamage", SpriteIcon::Star},
      {"imCoin", SpriteIcon::Coin},
      {"ICON_GEM", SpriteIcon::Gem},
      {"icon_ring_hawk", SpriteIcon::Jewel},
      {"", SpriteIcon::None},
      {"icon_nothing_known", SpriteIcon::None},
  };
  for (auto [name, icon] : cases)
    EXPECT_EQ(static_cast<int>(SpriteFor(name)), static_cast<int>(icon)) << name;
}

TEST(SpriteNames, EachMasterLinePictureIsItsOwn) {
  const char* const lines[] = {"icon_master_sword",  "icon_master_heart",
                               "icon_master_shield", "icon_master_star",
                               "icon_master_eye",    "icon_master_skull",
                               "icon_master_wheel",  "icon_master_health_recovery"};
  std::set<int> shown;
  for (const char* name : lines) {
    SpriteIcon icon = SpriteFor(name);
    EXPECT_NE(icon, SpriteIcon::None) << name;
    EXPECT_NE(icon, SpriteIcon::Hero) << name << " draws the hero";
    shown.insert(static_cast<int>(icon));
  }
  // Two of the lines are health (the heart and the recovery): seven pictures for eight lines.
  EXPECT_GE(shown.size(), 7u);
}

}  // namespace
