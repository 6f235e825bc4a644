#pragma once
// tutorial.json as the scene reads it: the explanation panels, the practice fight's hint and
// targets, the guide's look and place.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/enemies/WaveTables.h"

namespace grimward {

struct TutorialPanelData {
  std::string text;   // lines split by "\n"
  std::string image;  // a sprite name
};

struct DemoEnemyData {
  TypeEnemy type = TypeEnemy::EnemyScorpling;  // its enemies.json look, rig and values
  int level = 0;
  engine::Vec3 pos{};
  // Practice values in place of the type's own.
  std::optional<int> healthDefault, damageDefault;
};

struct TutorialData {
  std::vector<TutorialPanelData> panels;  // steps 0 to 3
  std::string hint;                       // shown during the practice fight
  std::string guideModel;                 // a Model template
  engine::Vec3 guidePos{};
  std::vector<DemoEnemyData> demoEnemies;
  float timeResetEnemy = 10;
  std::string policy = "showWhenFlagBelow5";
};

}  // namespace grimward
