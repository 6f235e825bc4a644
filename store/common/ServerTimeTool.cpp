/*
 * Keeps a server time as a pair: the seconds last stored and the monotonic reading taken at that
 * moment. Reading the clock adds the monotonic time elapsed since then, so the result is a server
 * time only after Set has stored a positive value. The login pair is stored the same way but is
 * not advanced here.
 */
#include "store/common/ServerTimeTool.h"

#include <chrono>
#include <cmath>

double ServerTimeTool::Realtime() {
  if (realtimeSource) return realtimeSource();
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ServerTimeTool::Set(double stss) {
  // A repeated value is ignored so that the clock does not jump back: 1000 stored 5 s ago still
  // reads 1005 after another Set(1000).
  if (stss > 0 && stss != serverTimeSpanSeconds) {
    serverTimeSpanSeconds = stss;
    realtimeSinceStartup = Realtime();
  }
}

void ServerTimeTool::SetLogin(double stss) {
  if (stss > 0 && stss != serverLoginTimeSpanSeconds) {
    serverLoginTimeSpanSeconds = stss;
    realtimeLoginSinceStartup = Realtime();
  }
}

double ServerTimeTool::ServerTimeSpanSeconds() {
  return serverTimeSpanSeconds + (Realtime() - realtimeSinceStartup);
}

std::int64_t ServerTimeTool::ServerTimeSpanSecondsInt32() {
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<std::int64_t>(std::nearbyint(ServerTimeSpanSeconds()));
}

engine::LocalDateTime ServerTimeTool::TimeSpanToDateTime(std::int64_t seconds,
                                                         double utcOffsetHours) {
  // The offset is scaled to seconds before truncation, so 5.5 hours gives 19800 s.
  return engine::CivilFromSeconds(seconds + static_cast<std::int64_t>(utcOffsetHours * 3600));
}

engine::LocalDateTime ServerTimeTool::ServerTimeToLocalDateTime(double utcOffsetHours) {
  return TimeSpanToDateTime(ServerTimeSpanSecondsInt32(), utcOffsetHours);
}

void ServerTimeTool::Reset() {
  serverTimeSpanSeconds = realtimeSinceStartup = 0;
  serverLoginTimeSpanSeconds = realtimeLoginSinceStartup = 0;
}
