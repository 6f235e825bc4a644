#include <cmath>
#include <string>

#include "content/PanelKit.h"
#include "content/StationPanels.h"
#include "engine/math/Portable.h"
#include "game/hud/KeepUpright.h"
#include "game/progression/NPCSpin.h"

namespace grimward {

using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

constexpr Vec2 kWheelAt{-200, -40};
constexpr float kWheelSize = 600, kSegmentRadius = 205;

// Segment i sits i x 45 degrees clockwise of the pointer, so a turn by i x 45 (and whole
// turns) brings it under the pointer, upright. Its number reads upright wherever it is.
void BuildSegments(World& w, GameObject& wheel, NPCSpin& spin) {
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < 8; ++i) {
    float a = (90.0f - 45.0f * static_cast<float>(i)) * kPi / 180.0f;
    Vec2 at{kSegmentRadius * engine::portable::Cos(a), kSegmentRadius * engine::portable::Sin(a)};
    auto& seg = kit::Picture(w, wheel, "Seg" + std::to_string(i), at, {96, 96}, {});
    seg.transform().set_localEulerAngles({0, 0, -45.0f * static_cast<float>(i)});
    kit::Text(w, seg.gameObject(), "txtVl", {0, -62}, {120, 44}, 34)
        .gameObject()
        .AddComponent<KeepUpright>();
    spin.ListimSpin.push_back(engine::RefTo(seg));
  }
}

// A gold frame around the segment that won; open in the middle so the prize shows.
GameObject& BuildFocusFrame(World& w, GameObject& panel, Vec2 at) {
  constexpr engine::Color kGold{1, 0.85f, 0.2f, 1};
  constexpr float kSide = 150, kBar = 10;
  GameObject& frame = kit::Widget(w, panel, "EFFocusSpin", at, {kSide, kSide});
  const float edge = (kSide - kBar) / 2;
  kit::Picture(w, frame, "Top", {0, edge}, {kSide, kBar}, {}, kGold);
  kit::Picture(w, frame, "Bottom", {0, -edge}, {kSide, kBar}, {}, kGold);
  kit::Picture(w, frame, "Left", {-edge, 0}, {kBar, kSide}, {}, kGold);
  kit::Picture(w, frame, "Right", {edge, 0}, {kBar, kSide}, {}, kGold);
  return frame;
}

}  // namespace

NPCSpin& BuildWheelStation(World& w, GameObject& station, GameObject& panel) {
  auto& spin = station.AddComponent<NPCSpin>();
  spin.imGem = "icon_gem";
  spin.imKey = "icon_key";
  spin.panelSpin = panel.ref();
  kit::Text(w, panel, "txtTitle", {0, 350}, {700, 80}, 52, "Lucky wheel");
  GameObject& wheel = kit::Widget(w, panel, "ParentSpin", kWheelAt, {kWheelSize, kWheelSize});
  auto& disc = wheel.AddComponent<engine::Image>();
  disc.sprite = "wheel_disc";
  disc.color = {0.3f, 0.22f, 0.5f, 1};
  disc.raycastTarget = false;
  BuildSegments(w, wheel, spin);
  spin.ParentSpin = wheel.ref();
  // The pointer and the result's ring stay put over the top of the wheel.
  const Vec2 top{kWheelAt.x, kWheelAt.y + kSegmentRadius};
  spin.EFFocusSpin = BuildFocusFrame(w, panel, top).ref();
  kit::Picture(w, panel, "imPointer", {top.x, kWheelAt.y + kWheelSize / 2 + 10}, {36, 80}, {},
               {0.95f, 0.25f, 0.2f, 1});
  kit::Text(w, panel, "txtSpins", {360, 215}, {320, 50}, 40, "Spins");
  spin.txtNumSpin = engine::RefTo(kit::Text(w, panel, "txtNumSpin", {360, 130}, {320, 90}, 64));
  spin.txtTime = engine::RefTo(kit::Text(w, panel, "txtTime", {360, 30}, {320, 70}, 44));
  spin.btSpin = engine::RefTo(kit::Tap(w, panel, "btSpin", {360, -140}, {320, 120}, "Spin"));
  return spin;
}

}  // namespace grimward
