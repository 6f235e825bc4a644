#pragma once
// The first-start tutorial: it counts the practice targets' deaths.

#include "engine/core/Object.h"

class Tutorial : public engine::Component {
 public:
  // Practice targets killed.
  int numEDemo = 0;

  // The first one made wins.
  static Tutorial* Instance();

  // A practice target died.
  void KillEnemy();

 protected:
  void Awake() override;
};
