#include "game/state/TutorialSteps.h"

namespace tutorial {

StepLayout LayoutOfStep(int step) {
  StepLayout s;
  if (step >= kFinished) return s;
  s.stationsHidden = true;
  switch (step) {
    case 0:
      s.camera = s.frame = s.guide = true;
      s.panel = 0;
      break;
    case 1:
      s.frame = s.demoEnemies = true;
      s.line = Line::DrawToTargets;
      s.panel = 1;
      break;
    case 2:
    case 3:
      s.frame = true;
      s.panel = step;
      break;
    case 4:
      s.demoEnemies = s.hint = s.heroControl = true;
      s.line = Line::ShowObject;
      break;
    default:  // a step below 0 is never reached by the buttons; treat it as the first
      return LayoutOfStep(0);
  }
  return s;
}

std::vector<engine::Vec3> GuidePath(engine::Vec3 hero, const Segment& goal, float groundY) {
  float y = groundY + kLineLift;
  std::vector<engine::Vec3> out{{hero.x, y, hero.z}};
  // Past the segment's start the line runs straight to its end.
  if (hero.z < goal.from.z) out.push_back({goal.from.x, y, goal.from.z});
  out.push_back({goal.to.x, y, goal.to.z});
  return out;
}

}  // namespace tutorial
