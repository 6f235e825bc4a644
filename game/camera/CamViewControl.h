#pragma once
// Shows the hero preview view behind the heroes and equipment panels.

#include "engine/core/Object.h"

class CamViewControl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> CamViewPlayer;

  static CamViewControl* Instance();

  void ShowCamViewPlayer();
  void HideCamViewPlayer();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
