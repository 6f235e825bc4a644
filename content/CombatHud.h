#pragma once
// Scene pieces of the fight's view and controls: the main camera rig, the hero preview, the
// floating joystick on the UI canvas, the hit-number template and the world-space health
// bars that units carry.

#include <vector>

#include "content/data/ContentData.h"
#include "engine/core/World.h"

class BossHealthTop;
class CameraControl;
class Joystick;
class UIHealth;
class testBt;

namespace grimward {

// "CameraRig" with CameraControl, and its "MainCamera" child (field of view 12).
CameraControl& BuildCameraRig(engine::World& w, engine::Ref<engine::GameObject> target);

// CamViewControl and CamReviewPlayer on root, and the preview view "CamViewPlayer" with one
// model per hero (inactive until chosen).
// The preview camera draws the chosen hero's model (on the Preview layer, which the main camera
// leaves out) into this render texture; the heroes and equipment panels show it.
inline constexpr const char* kHeroPreviewTexture = "HeroPreview";
void BuildHeroPreview(engine::World& w, engine::GameObject& root,
                      const std::vector<engine::Prefab>& looks);

// The joystick as the first child of the canvas, so every other widget lies over it: a
// touch area over the left part of the canvas, the base ("BGButton", hidden until touched)
// and the knob.
Joystick& BuildJoystick(engine::World& w, engine::GameObject& canvas,
                        const JoystickData& settings = {});

// The pooled hit number: a world-space label with txtHit that rises, fades and returns to
// its pool after 0.8 s.
engine::Prefab HitTextPrefab();

// A world-space health bar over a unit, kept upright. isShowHealth shows the number under the
// bar; autoHide shows the bar for 2 s after each change.
UIHealth& BuildHealthBar(engine::World& w, engine::GameObject& unit, bool isShowHealth,
                         bool autoHide, float height = 2.4f);

// The boss's name and health across the top of the fight screen, shown while a boss is up.
BossHealthTop& BuildBossBar(engine::World& w, engine::GameObject& canvas);

#if GRIMWARD_DEV_TOOLS
// The developer panel "testBt" with the one-hit and immortal switches (developer builds only).
testBt& BuildTestButtons(engine::World& w, engine::GameObject& canvas);
#endif

}  // namespace grimward
