#pragma once
// The first-start tutorial as the autoplay plays it: taps on the panels' Next button, then
// the practice fight, walking the hero at the practice targets until the tutorial counts its
// three kills. A save whose tutorial is finished skips all of it.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Math.h"

class PlayerControl;

namespace grimward {

// The tutorial has not finished yet.
bool TutorialRunning();
// The hero has the practice fight's control (no wave runs).
bool Practising();
// The button the tutorial waits for (its Next button while a panel shows), or null.
const char* TutorialTap(engine::World& world);
// Where to push the stick in the practice fight: at the nearest standing practice target,
// keeping 5 to 8 units from it, circling it in between; none when none stands.
std::optional<engine::Vec2> PracticeDirection(const PlayerControl& hero);

struct TutorialReport {
  bool done = false;
  double gameSeconds = 0;
  int kills = 0;
};
// {"tutorial":"done","gameSeconds":41.2,"kills":3}
std::string TutorialReportJson(const TutorialReport& r);
// tutorial done in 41.2 game seconds, 3 kills
std::string TutorialReportText(const TutorialReport& r);

// Game seconds the bot gives the tutorial before it gives up.
inline constexpr double kTutorialTimeLimit = 300;

// Plays the tutorial to its end: frame() feeds the steering and steps once, tap(path) presses
// a button over the next frames (tapping() while it does).
TutorialReport PlayTutorial(engine::World& world, const std::function<void()>& frame,
                            const std::function<void(const char*)>& tap,
                            const std::function<bool()>& tapping);

}  // namespace grimward
