#pragma once
// The server clock: set once from the device clock, then advanced by a monotonic real-time
// counter, so later changes of the device clock do not move it.

#include <cstdint>
#include <functional>

#include "engine/services/Device.h"

class ServerTimeTool {
 public:
  static inline double serverTimeSpanSeconds = 0;
  static inline double realtimeSinceStartup = 0;
  static inline double serverLoginTimeSpanSeconds = 0;
  static inline double realtimeLoginSinceStartup = 0;

  // Monotonic seconds; a steady clock unless a test replaces it.
  static inline std::function<double()> realtimeSource;
  static double Realtime();

  static void Set(double stss);
  static void SetLogin(double stss);
  static double ServerTimeSpanSeconds();
  // Rounded to the nearest second, halves to even. 64 bits, so the text stays right past 2038.
  static std::int64_t ServerTimeSpanSecondsInt32();
  static engine::LocalDateTime TimeSpanToDateTime(std::int64_t seconds, double utcOffsetHours = 0);
  static engine::LocalDateTime ServerTimeToLocalDateTime(double utcOffsetHours);
  // Forgets the stored time (tests).
  static void Reset();
};
