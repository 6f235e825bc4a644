#pragma once
// The floating hit number. Its rise and fade belong to the template's own clip; it goes back
// to the txtHit pool through its self-hiding component.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Widgets.h"

class txtHit : public engine::Component {
 public:
  engine::Ref<engine::Label> txtvl;

  // The colours of a damage number by its critical state, and of the hero's own messages.
  static constexpr engine::Color kColorNormal{1, 1, 1, 1};
  static constexpr engine::Color kColorCrit{1, 0.92156863f, 0.015686275f, 1};
  static constexpr engine::Color kColorHeadShot{1, 0, 0, 1};
  static constexpr engine::Color kColorMiss{0, 1, 1, 1};
  static constexpr engine::Color kColorShield{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color kColorHeal{0, 1, 0, 1};
  // Font sizes (canvas units) of a plain hit and of a critical or head shot.
  static constexpr int kSizeNormal = 80;
  static constexpr int kSizeCrit = 112;

  // A damage number: cr 0 a plain hit, 1 a critical hit, anything else a head shot.
  void SetVL(const std::string& vl, int cr);
  // Any text in a given colour (heals, "Miss", "Shield").
  void SetVLHealth(const std::string& vl, engine::Color cl);
  // The colour SetVL gives a critical state.
  static engine::Color ColorOf(int cr);
};
