#pragma once
// What each tutorial step shows, and the guide line's path on the ground, as plain rules.

#include <vector>

#include "engine/math/Math.h"

namespace tutorial {

// Step 5 and above are the finished layout.
inline constexpr int kFinished = 5;
// Practice kills that finish the tutorial.
inline constexpr int kKillsToFinish = 3;

enum class Line { Unchanged, DrawToTargets, ShowObject };

// Everything starts hidden (the stations shown); a step then shows what it lists.
struct StepLayout {
  bool camera = false, frame = false, guide = false, stationsHidden = false, demoEnemies = false,
       hint = false;
  Line line = Line::Unchanged;
  int panel = -1;  // the explanation panel shown, or none
  // The hero walks and fights without a wave running (the practice fight).
  bool heroControl = false;
};
StepLayout LayoutOfStep(int step);

// The guide line's goals: toward the practice targets, then onward to the arena. Heights
// are above the ground.
struct Segment {
  engine::Vec3 from, to;
};
inline constexpr Segment kToTargets{{0, 5, 22}, {0, 5.1f, 27}};
inline constexpr Segment kOnward{{0, 5, 30}, {0, 5.1f, 45}};
// Lifts the line just clear of the ground, so it reads as painted on it.
inline constexpr float kLineLift = 0.08f;

// The line from the hero to the goal's end, through its start while the hero has not
// passed it yet; every point at the ground height plus the lift.
std::vector<engine::Vec3> GuidePath(engine::Vec3 hero, const Segment& goal, float groundY = 0);

}  // namespace tutorial
