#pragma once
// A station of the home plaza (the master, the dragons, the eye, the gift boxes, the merchant,
// the wheel): when the hero walks into its trigger while the station is unlocked, it asks the
// game controller to open its panel. Unlocked = the stored player level ("LevelPlayer",
// missing = 0) >= LevelUnlock, checked at Start and after every level-up; a station that never
// checks (the merchant) is open from the start.
//
// It sits on the station's root, which stays active, beside the station's own controller; the
// trigger and the visual live under "prNPC" (which the tutorial hides) and reach it through a
// StationTrigger.

#include <functional>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

class GameControl;

class StationBase : public engine::Component {
 public:
  int LevelUnlock = 0;
  bool checkUnlock = true;  // false: never locked
  bool isUnlock = false;
  // Opens the station's panel (e.g. GameControl::ShowNPC1).
  std::function<void(GameControl&)> show;
  engine::Ref<engine::GameObject> trigger, visual;

  void CheckUnlock();
  // The hero (tag "Player") entered the trigger.
  void OnPlayerEnter();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int levelHook_ = 0;
};

// On a station's trigger collider: hands the hero's entry to its station.
class StationTrigger : public engine::Component {
 public:
  engine::Ref<StationBase> station;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
