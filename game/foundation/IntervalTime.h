#pragma once
// Polling interval timers on the game clock, and the plain date-time record shown by the
// diagnostics overlay. All of them read the clock of the current world.

#include <cstdint>

// Fires at the first poll strictly after nextTime; the period restarts from that poll.
class IntervalTime {
 public:
  float interval = 0;
  float nextTime = 0;

  explicit IntervalTime(float _interval);
  // The first period may differ from the others.
  IntervalTime(float start_interval, float _interval);

  // True (and re-armed from now) once the game clock is past nextTime.
  bool IsNextTime();
  // The next poll at any game time above 0 fires.
  void ForceNextTime() { nextTime = 0; }
};

// Fires on a fixed grid: a late poll is compensated, and a poller that fell several
// periods behind gets one firing per poll until it has caught up.
class HighIntervalTime {
 public:
  float interval = 0;
  float nextTime = 0;

  explicit HighIntervalTime(float _interval) : interval(_interval) {}
  bool IsNextTime();
};

// Random waits between x and y seconds, both ends included.
class IntervalRandomTime {
 public:
  struct Bounds {
    float x = 0, y = 0;
  } time;
  float nextTime = 0;

  IntervalRandomTime(float x, float y) : time{x, y} {}
  float x() const { return time.x; }
  float y() const { return time.y; }
  void RandomNextTime();
  // Re-arms itself when due.
  bool IsAutoNextTime();
  // Never re-arms; the owner calls RandomNextTime.
  bool IsNextTime() const;
};

struct readTime {
  std::int32_t Year = 0, Month = 0, Date = 0, Hour = 0, Minute = 0, Second = 0;
};

// The game clock of the current world (0 when there is none).
float GameClockNow();
