/*
 * Tells a polling caller whether a wait on the game clock has passed. A successful poll sets the
 * next wait, except in the const IsNextTime, which stays true until another call moves nextTime.
 */
#include "game/foundation/IntervalTime.h"

#include "engine/core/World.h"

float GameClockNow() {
  auto* w = engine::World::currentOrNull();
  return w ? w->time().time() : 0.0f;
}

IntervalTime::IntervalTime(float _interval)
    : interval(_interval), nextTime(GameClockNow() + _interval) {}

IntervalTime::IntervalTime(float start_interval, float _interval)
    : interval(_interval), nextTime(GameClockNow() + start_interval) {}

bool IntervalTime::IsNextTime() {
  float now = GameClockNow();
  if (now > nextTime) {
    // Counted from now, so lateness adds up: interval 1 caught at 1.3 is next due after 2.3.
    nextTime = now + interval;
    return true;
  }
  return false;
}

bool HighIntervalTime::IsNextTime() {
  float now = GameClockNow();
  float late = now - nextTime;
  if (late >= 0) {
    // Missed points are caught up one per call: interval 1, nextTime 1 and now 3.5 give true three
    // times.
    nextTime += interval;  // the grid point after the one just caught
    return true;
  }
  return false;
}

namespace {
float RandomBetween(float a, float b) {
  auto* w = engine::World::currentOrNull();
  return w ? w->random().Range(a, b) : a;
}
}  // namespace

void IntervalRandomTime::RandomNextTime() {
  nextTime = GameClockNow() + RandomBetween(time.x, time.y);
}

bool IntervalRandomTime::IsAutoNextTime() {
  float now = GameClockNow();
  if (nextTime < now) {
    nextTime = now + RandomBetween(time.x, time.y);
    return true;
  }
  return false;
}

bool IntervalRandomTime::IsNextTime() const { return nextTime < GameClockNow(); }
