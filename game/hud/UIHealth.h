#pragma once
// The health bar over a unit: a fill that drops at once and a slow bar behind it that trails
// down at 0.3 per second and catches up at 3 per second. With autoHide it shows for 2 s after
// each change. The bar stays upright whatever its owner does.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class UIHealth : public engine::Component {
 public:
  engine::Ref<engine::Image> sliderHealth;
  engine::Ref<engine::Image> sliderSlow;
  bool autoHide = false;
  float timeShow = 0;
  engine::Ref<engine::GameObject> PnHealth;
  engine::Ref<engine::Label> txtHealth;
  bool isShowHealth = false;
  float fill = 0;
  int Health = 0;

  static constexpr float kSlowDown = 0.3f;  // per second
  static constexpr float kSlowUp = 3.0f;    // per second
  static constexpr float kShowTime = 2.0f;
  static constexpr float kShowTimeNamed = 2000.0f;

  void SetimHealth(float _health, float _maxhealth);
  void SetimHealthWithName(float _health, float _maxhealth, const std::string& _name);

 protected:
  void Update() override;

 private:
  // The common part of both setters: the fraction, the bars and the panel for a value below 0.
  // True when the value is below 0 and the bar was hidden.
  bool SetBars(float _health, float _maxhealth, float show);
};
