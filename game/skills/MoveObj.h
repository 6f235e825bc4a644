#pragma once
// A mover: straight along a direction (the tornado) or chasing a target's point (the dragon
// bolts and the drone's shots); after a chased target goes, it carries straight on.

#include "engine/core/Object.h"

class MoveObj : public engine::Component {
 public:
  float speedBL = 10;
  bool isMove = false;
  float timeDelay = 0;
  engine::Vec3 vtMove{};
  bool isMoveVector = true;
  engine::Ref<engine::GameObject> target;
  engine::Vec3 oldTgPos{};
  engine::Vec3 originalDistance{};

  // Moves at once: _isMOve and _timeDelay do not hold the motion back.
  void SetinforMoveVector(bool _isMOve, float _timeDelay, engine::Vec3 _startPos,
                          engine::Vec3 _vtMove, float _speed);
  // Does not move without a target.
  void SetinforMoveChasing(engine::Vec3 _startPos, engine::GameObject* _tg,
                           engine::Vec3 _originalDistance);

 protected:
  void Update() override;

 private:
  void ZeroVelocity();
};
