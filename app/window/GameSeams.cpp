/*
 * Starts from the default input hooks and replaces those that need to know the game: where to
 * steer, what opens the settings, and whether a payment page has its own window. Each hook looks
 * up the live objects when called, so it keeps no pointers to them between calls.
 */
#include "app/window/GameSeams.h"

#include <cmath>

#include "app/desktop/Window.h"
#include "game/camera/Cmh.h"
#include "game/hud/Joystick.h"
#include "game/state/GameControl.h"
#include "store/ui/WebViewCanvas.h"

namespace grimward {

namespace {
// Searches depth first; an inactive object rules out its whole subtree.
Joystick* FindJoystick(engine::GameObject& go) {
  if (!go.activeInHierarchy()) return nullptr;
  if (auto* j = go.GetComponent<Joystick>(); j && j->isActiveAndEnabled()) return j;
  auto& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* j = FindJoystick(t.GetChild(i).gameObject())) return j;
  return nullptr;
}
}  // namespace

InputSeams GameInputSeams() {
  InputSeams seams = DefaultInputSeams();
  seams.steerTarget = [](engine::World& world) -> std::optional<SteerTarget> {
    Joystick* joy = nullptr;
    for (auto* root : world.roots())
      if ((joy = FindJoystick(*root))) break;
    if (!joy) return std::nullopt;
    auto* areaGo = joy->touchArea.get();
    const engine::Transform& area = areaGo ? areaGo->transform() : joy->transform();
    if (!area.rect) return std::nullopt;
    const auto& r = *area.rect;
    // The rectangle's middle relative to its pivot: with pivot.x 0 and width 200, x is 100; with
    // pivot.x 0.5 it is 0.
    engine::Vec3 c =
        area.TransformPoint({(0.5f - r.pivot.x) * r.size.x, (0.5f - r.pivot.y) * r.size.y, 0});
    float reach = joy->restriction * std::fabs(area.lossyScale().x);
    return SteerTarget{{c.x, c.y}, reach};
  };
  // Copied before the assignment below, so the fallback calls the default and not itself.
  auto openSettings = seams.openSettings;
  seams.openSettings = [openSettings](engine::World& world) {
    auto* gc = GameControl::Instance();
    auto* panel = gc ? gc->PanelSettings.get() : nullptr;
    auto* menu = gc ? gc->PanelButtonMenu.get() : nullptr;
    if (panel && !panel->activeSelf() && menu && !menu->activeInHierarchy()) {
      // Looks the instance up again, since it may be gone when the queued input runs.
      world.QueueInput([] {
        if (auto* g = GameControl::Instance()) g->ShowPanelSettings();
      });
      return;
    }
    openSettings(world);
  };
  // The in-game payment page is a window of its own, pumped by the world's frames.
  seams.ownWindowOpen = [](engine::World&) {
    auto* canvas = WebViewCanvas::Instance();
    auto* view = canvas ? canvas->webView() : nullptr;
    return view && !view->External();
  };
  return seams;
}

void ConnectScreenshotRecorder() {
#if GRIMWARD_DEV_TOOLS
  Cmh::capture = [](const std::string& path) { RequestScreenshot(path); };
#endif
}

}  // namespace grimward
