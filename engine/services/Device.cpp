/*
 * Turns clock readings into calendar dates and back, and answers the system queries. SystemDevice
 * asks the operating system afresh for each reading and leaves the calendar to localtime_r.
 * FakeDevice keeps one UTC millisecond count and an offset, and goes through the two calendar
 * functions here to set and read local time.
 */
#include "engine/services/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/services/DesktopOpener.h"

namespace engine {

std::int64_t DaysFromCivil(int y, int m, int d) {
  // Howard Hinnant's days_from_civil.
  y -= m <= 2;
  // Years now start in March, so a leap day comes last and month lengths need no leap test. An era
  // is 400 years, or 146097 days, rounded down for negative years. 1970-01-01 becomes year 1969:
  // era 4, yoe 369, doy 306, doe 135080, result 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

LocalDateTime CivilFromSeconds(std::int64_t seconds, int millisecond) {
  // Rounds down, so rem stays within 0 to 86399: -1 gives day -1 and rem 86399, which is
  // 1969-12-31 23:59:59.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  std::int64_t rem = seconds - days * 86400;
  std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out of doe first, so that dividing by 365 cannot spill into the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March: 0 is March and 10 is January, which belongs to the next calendar year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  LocalDateTime t;
  t.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  t.millisecond = millisecond;
  return t;
}

// ---- SystemDevice ----

LocalDateTime SystemDevice::Now() const {
  // One reading supplies both seconds and milliseconds, so they cannot straddle a tick.
  std::int64_t ms = UnixMilliseconds();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return {tm.tm_year + 1900,          tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
          static_cast<int>(ms % 1000)};
}

std::int64_t SystemDevice::UnixSeconds() const { return UnixMilliseconds() / 1000; }

std::int64_t SystemDevice::UnixMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double SystemDevice::UtcOffsetHours() const {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving in force now.
  return static_cast<double>(tm.tm_gmtoff) / 3600.0;
}

std::string SystemDevice::TimeZoneDisplayName() const {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm.tm_zone ? tm.tm_zone : "UTC";
}

void SystemDevice::OpenURL(std::string_view url) { OpenWithDesktop(url); }

std::string SystemDevice::DeviceModel() const {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return u.machine;
}

std::string SystemDevice::OperatingSystem() const {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.sysname) + " " + u.release;
}

std::string SystemDevice::AppVersion() const { return "0.1.0"; }
std::string SystemDevice::EngineVersion() const { return "grimward-engine 0.1"; }

std::string SystemDevice::SystemLanguage() const {
  const char* lang = std::getenv("LANG");
  // These are prefix tests: an unset LANG, "en_GB.UTF-8" and "C.UTF-8" give "English", while
  // "de_DE.UTF-8" comes back unchanged.
  if (!lang || std::string_view(lang).rfind("en", 0) == 0 || std::string_view(lang) == "C" ||
      std::string_view(lang).rfind("C.", 0) == 0) {
    return "English";
  }
  return lang;
}

Platform SystemDevice::platform() const { return Platform::EditorLinux; }

// ---- FakeDevice ----

FakeDevice::FakeDevice() { SetLocal({2026, 1, 1, 12, 0, 0, 0}, 0); }

void FakeDevice::SetLocal(LocalDateTime l, double utcOffsetHours) {
  offsetHours_ = utcOffsetHours;
  std::int64_t localSecs =
      DaysFromCivil(l.year, l.month, l.day) * 86400 + l.hour * 3600 + l.minute * 60 + l.second;
  // Rounded to whole seconds: noon at offset 5.5 subtracts 19800 and is stored as 06:30 UTC.
  auto offsetSecs = static_cast<std::int64_t>(std::llround(utcOffsetHours * 3600.0));
  unixMs_ = (localSecs - offsetSecs) * 1000 + l.millisecond;
}

void FakeDevice::Advance(double seconds) {
  unixMs_ += static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

LocalDateTime FakeDevice::Now() const {
  auto offsetMs = static_cast<std::int64_t>(std::llround(offsetHours_ * 3600000.0));
  std::int64_t local = unixMs_ + offsetMs;
  // Rounds down so milliseconds stay within 0 to 999 before 1970: -1 gives second -1 and
  // millisecond 999.
  std::int64_t secs = local >= 0 ? local / 1000 : -((-local + 999) / 1000);
  return CivilFromSeconds(secs, static_cast<int>(local - secs * 1000));
}

std::int64_t FakeDevice::UnixSeconds() const {
  return unixMs_ >= 0 ? unixMs_ / 1000 : -((-unixMs_ + 999) / 1000);
}

bool FakeDevice::HasPermission(std::string_view p) const {
  return std::find(grantedPermissions.begin(), grantedPermissions.end(), p) !=
         grantedPermissions.end();
}

}  // namespace engine
