#pragma once
// The turn panel: the wave number, a progress slider and the wave or boss banner.

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class TimerEnemy : public engine::Component {
 public:
  engine::Ref<engine::Slider> slLeft;
  engine::Ref<engine::Label> txtInfor;
  engine::Ref<engine::GameObject> efWave, efBoss;
  engine::Ref<engine::Label> txtWave;

  void SetInfor(int _wave, int _maxWave);
  // The last turn of a map shows the boss banner, whether or not it brings a boss.
  void ShowWave(int _w, int _m);
};

// Marker components with no behaviour.
class EFWave : public engine::Component {};
class EnemyManager : public engine::Component {};
class EnemyAI : public engine::Component {};
