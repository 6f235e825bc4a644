#pragma once
// Next and Retry: home by the usual reload, then straight into the next fight. The request
// outlives the reload; the new scene's relauncher takes it up a frame after every Start ran.

#include "engine/core/Object.h"

class FightRelaunch : public engine::Component {
 public:
  // Goes home and asks the home scene to come to play at once.
  static void Request(engine::World& world);
  // Whether a relaunch is waiting for this world's next scene.
  static bool Pending(const engine::World& world);

 protected:
  void Start() override;
};
