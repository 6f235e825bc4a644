/*
 * Runs the tutorial as a step number, _numTutorial, from which CHeckFirtTime rebuilds the whole
 * screen. A click moves one step on, while enough demo kills jump straight to the finished step
 * and store it. Between steps, Update keeps the guide line starting at the hero until a fight
 * begins.
 */
#include "game/state/Tutorial.h"

#include "engine/core/Instance.h"
#include "engine/services/SettingsStore.h"
#include "game/camera/CameraControl.h"
#include "game/foundation/KeySave.h"
#include "game/hero/HeroLinks.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}
}  // namespace

Tutorial* Tutorial::Instance() { return engine::Instance<Tutorial>::get(); }

void Tutorial::Awake() { engine::Instance<Tutorial>::ClaimFirst(*this); }

void Tutorial::Start() {
  // Only a finished tutorial is skipped; any other stored value (none, negative, a text)
  // starts it from the beginning.
  int flag = world().services().store->GetInt(KeySave::Tutorial, 0);
  _numTutorial = flag >= tutorial::kFinished ? tutorial::kFinished : 0;
  CHeckFirtTime();
}

void Tutorial::ClickNextTutorial() {
  ++_numTutorial;
  CHeckFirtTime();
  PlayClickSound();
}

void Tutorial::CHeckFirtTime() {
  // Resets everything to a common base first, so a layout names only its differences and nothing
  // lingers from the step before, even after a jump to the end.
  for (auto* go : {&PanelTutorial, &MasterHelp, &CamTutorial, &ParentEnemyDemo, &txtKillEnemy})
    Show(*go, false);
  for (auto& panel : ListPnUI) Show(panel, false);
  Show(prNPC, true);
  ApplyLayout(tutorial::LayoutOfStep(_numTutorial));
}

void Tutorial::ApplyLayout(const tutorial::StepLayout& s) {
  Show(CamTutorial, s.camera);
  Show(PanelTutorial, s.frame);
  Show(MasterHelp, s.guide);
  if (s.stationsHidden) Show(prNPC, false);
  Show(ParentEnemyDemo, s.demoEnemies);
  Show(txtKillEnemy, s.hint);
  // A negative panel means none, and an index past the list shows nothing.
  if (s.panel >= 0 && static_cast<std::size_t>(s.panel) < ListPnUI.size())
    Show(ListPnUI[static_cast<std::size_t>(s.panel)], true);
  if (s.line == tutorial::Line::DrawToTargets) {
    DrawLine(tutorial::kToTargets);
    if (auto* line = LineRoad.get()) line->set_enabled(true);
  } else if (s.line == tutorial::Line::ShowObject) {
    // Draws nothing itself: once the line is active and enabled, Update redraws it towards the
    // last goal_.
    if (auto* line = LineRoad.get()) line->gameObject().SetActive(true);
  }
  Show(btPlay, _numTutorial >= tutorial::kFinished);
  Show(menuBar, !s.frame);
  SetHeroControl(s.heroControl);
}

void Tutorial::KillEnemy() {
  ++numEDemo;
  if (numEDemo < tutorial::kKillsToFinish) return;
  _numTutorial = tutorial::kFinished;
  auto* store = world().services().store;
  store->SetInt(KeySave::Tutorial, tutorial::kFinished);
  store->Save();
  CHeckFirtTime();
  if (auto* line = LineRoad.get()) {
    line->gameObject().SetActive(true);
    DrawLine(tutorial::kOnward);
  }
  // Comes after the save, so the finished tutorial is already stored when the offer runs.
  if (HeroLinks::newbieOffer) HeroLinks::newbieOffer();
}

void Tutorial::DrawLine(const tutorial::Segment& goal) {
  // Kept for Update, which redraws towards the same goal as the hero walks.
  goal_ = goal;
  auto* line = LineRoad.get();
  if (!line) return;
  auto* hero = PlayerControl::Instance();
  engine::Vec3 from = hero ? hero->transform().position() : goal.from;
  line->positions = tutorial::GuidePath(from, goal);
}

void Tutorial::Update() {
  auto* line = LineRoad.get();
  if (!line || !line->isActiveAndEnabled()) return;
  // The line leads the way to the first fight; once one runs it has done its work.
  if (auto* gc = GameControl::Instance(); gc && gc->isFight) {
    line->gameObject().SetActive(false);
    return;
  }
  DrawLine(goal_);
}

void Tutorial::SetHeroControl(bool on) {
  auto* hero = PlayerControl::Instance();
  if (!hero) return;
  // Acts only when control changes hands, so consecutive steps with control do not set the camera
  // again, and a step without it leaves alone a hero the tutorial never released.
  if (on && !gaveControl_) {
    gaveControl_ = true;
    hero->isControl = true;
    if (auto* cam = CameraControl::Instance()) cam->SetCamPlay();
  } else if (!on && gaveControl_) {
    gaveControl_ = false;
    auto* gc = GameControl::Instance();
    // gaveControl_ is already cleared, so the tutorial gives up its claim without moving the hero
    // out of the fight.
    if (gc && gc->isFight) return;  // a fight has control now
    hero->isControl = false;
    hero->transform().set_position(hero->startPos);
    if (auto* cam = CameraControl::Instance()) {
      cam->SetCamIdle();
      cam->transform().set_position(cam->DefaultPosTarget);
    }
  }
}
