#pragma once
// The main camera rig: a wide, flat home view before a fight, and in a fight a steeper view
// that follows the hero. The rig is this component's object; the camera is its child.

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Components.h"

class CameraControl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;  // what the rig follows in a fight
  engine::Ref<engine::GameObject> MaxPoin, MinPoin;
  engine::Ref<engine::Camera> Cam;
  float MaxX = 0, MinX = 0, MaxZ = 0, MinZ = 0;
  float delta = 3;
  engine::Vec3 DefaultPosTarget{0, 4.6f, 138};
  engine::Vec3 PlaytRotate{45, 0, 0};
  engine::Vec3 IdletRotate{26, 0, 0};
  engine::Vec3 PlayPos{0, 40, -40};
  engine::Vec3 IdlePos{0, 20, -40};
  engine::Vec3 sttPlay{};
  bool isPlay = true;
  float sizeCam = 30;

  static constexpr float kFovIdle = 12;
  static constexpr float kFovPlay = 25;
  static constexpr float kFollowSpeed = 100;  // units per second
  static constexpr float kEaseRate = 3;       // fraction of the way per second
  static constexpr float kEaseTolerance = 0.2f;

  static CameraControl* Instance();

  void SetCamPlay();
  void SetCamIdle();
  void MovetoTarget();
  void CHeckStatusCam();
  void GetPositionCheck();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
