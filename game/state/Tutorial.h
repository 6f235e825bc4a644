#pragma once
// The first-start tutorial: a few explanation panels with a guide and its camera, then a
// practice fight against the practice targets with a guide line on the ground. The third
// practice kill finishes it: the saved flag "Tutorial" becomes 5, the stations and the Play
// button show, and the backpack may offer its newcomer pack. A player whose flag is 5 or
// more starts in the finished layout. The step lives in memory only.
//
// The practice fight needs the hero to walk and shoot, which only a fight gives it: the
// tutorial hands it control without starting a wave, and at the end takes control back and
// puts the hero at its start.

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Components.h"
#include "game/state/TutorialSteps.h"

class Tutorial : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> LineRoad;
  engine::Ref<engine::GameObject> PanelTutorial, CamTutorial, MasterHelp, prNPC, Player,
      txtKillEnemy, ParentEnemyDemo, EndPos;
  std::vector<engine::Ref<engine::GameObject>> ListPnUI;
  // The Play button: hidden until the tutorial is finished.
  engine::Ref<engine::GameObject> btPlay;
  // The home menu: hidden while a panel of the tutorial is read, so no tap under it opens
  // another panel over it.
  engine::Ref<engine::GameObject> menuBar;
  int _numTutorial = 0;
  int numEDemo = 0;

  // The first one made wins.
  static Tutorial* Instance();

  // The panels' next-step button.
  void ClickNextTutorial();
  // A practice target died.
  void KillEnemy();
  // Shows the current step.
  void CHeckFirtTime();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ApplyLayout(const tutorial::StepLayout& s);
  void SetHeroControl(bool on);
  void DrawLine(const tutorial::Segment& goal);

  tutorial::Segment goal_ = tutorial::kToTargets;
  bool gaveControl_ = false;
};
