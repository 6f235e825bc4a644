// The boss bar's caption: the boss object's name read as words.
#include <gtest/gtest.h>

#include "game/hud/BossHealthTop.h"

namespace {

TEST(BossBar, ABossObjectsNameReadsAsItsWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"BossWindMage", "Wind Mage"},
      {"BossScorpion", "Scorpion"},
      {"BossWolf(Clone)", "Wolf"},
      {"Wraith", "Wraith"},
      {"Boss", ""},
      {"", ""},
  };
  for (auto [name, want] : cases) EXPECT_EQ(BossHealthTop::NameOf(name), want) << name;
}

}  // namespace
