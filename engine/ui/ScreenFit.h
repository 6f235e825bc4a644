#pragma once
// How a widget on a screen canvas follows the screen's shape beyond its anchor: an area that
// takes a share of the canvas from its anchored corner (a touch area keeps to the lower left
// at any shape), and a panel that grows on a screen held upright (a phone), where the canvas,
// fitted to the screen's width, would leave it small, up to the width it can fill.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class ScreenFit : public Component {
 public:
  // Shares of the canvas's width and height the rect takes, laid out from its anchor inward
  // (the anchor's corner of the rect sits on the anchor); 0 keeps the rect's own size.
  Vec2 stretch{};
  // On a canvas taller than wide: the object grows uniformly up to this factor, as long as
  // `fits` (the rect's own size when 0) stays within `width` of the canvas's width and
  // `height` of its height. 0, or a canvas wider than tall, leaves it at scale 1.
  float portraitGrow = 0;
  Vec2 fits{};
  float width = 0.96f, height = 0.7f;
  // With an anchor and no stretch: placed at the anchor's point of the rect it sits on, plus
  // anchoredPosition (a canvas places its own children so already; this is for deeper ones).
  bool place = false;

  // Lays the object out on a canvas rect of this size.
  void Fit(Vec2 canvas);
  // The scale portraitGrow gives for a rect of size `own` on a canvas of this size.
  float GrowOn(Vec2 canvas, Vec2 own) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
