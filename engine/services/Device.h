#pragma once
// The device and its system services. SystemDevice reads the real clock; FakeDevice is a
// settable clock (and records what the game asked of the system) for tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Platform { EditorLinux, EditorWindows, EditorMac, Android, IOS };

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// Days since 1970-01-01 of a proleptic Gregorian date (negative before it).
std::int64_t DaysFromCivil(int year, int month, int day);
// The civil date and time of a count of seconds (with milliseconds) since 1970, no zone.
LocalDateTime CivilFromSeconds(std::int64_t seconds, int millisecond = 0);

class Device {
 public:
  virtual ~Device() = default;
  virtual LocalDateTime Now() const = 0;
  virtual std::int64_t UnixSeconds() const = 0;
  virtual std::int64_t UnixMilliseconds() const = 0;
  virtual double UtcOffsetHours() const = 0;
  virtual std::string TimeZoneDisplayName() const = 0;
  virtual bool HasPermission(std::string_view permission) const = 0;
  virtual void RequestPermission(std::string_view permission) = 0;
  virtual void OpenURL(std::string_view url) = 0;
  virtual std::string Clipboard() const = 0;
  virtual void SetClipboard(std::string text) = 0;
  virtual std::string DeviceModel() const = 0;
  virtual std::string OperatingSystem() const = 0;
  virtual std::string AppVersion() const = 0;
  virtual std::string EngineVersion() const = 0;
  virtual std::string SystemLanguage() const = 0;
  virtual Platform platform() const = 0;
};

class SystemDevice : public Device {
 public:
  LocalDateTime Now() const override;
  std::int64_t UnixSeconds() const override;
  std::int64_t UnixMilliseconds() const override;
  double UtcOffsetHours() const override;
  std::string TimeZoneDisplayName() const override;
  bool HasPermission(std::string_view) const override { return true; }
  void RequestPermission(std::string_view) override {}
  void OpenURL(std::string_view url) override;
  std::string Clipboard() const override { return clipboard_; }
  void SetClipboard(std::string text) override { clipboard_ = std::move(text); }
  std::string DeviceModel() const override;
  std::string OperatingSystem() const override;
  std::string AppVersion() const override;
  std::string EngineVersion() const override;
  std::string SystemLanguage() const override;
  Platform platform() const override;

 private:
  std::string clipboard_;
};

// A clock that stands still until told to move. Local time = UTC + the offset.
class FakeDevice : public Device {
 public:
  FakeDevice();
  // Sets the local date and time; the Unix time follows from the offset.
  void SetLocal(LocalDateTime local, double utcOffsetHours = 0);
  void SetUnixMilliseconds(std::int64_t ms) { unixMs_ = ms; }
  void Advance(double seconds);

  LocalDateTime Now() const override;
  std::int64_t UnixSeconds() const override;
  std::int64_t UnixMilliseconds() const override { return unixMs_; }
  double UtcOffsetHours() const override { return offsetHours_; }
  std::string TimeZoneDisplayName() const override { return timeZoneName; }
  bool HasPermission(std::string_view p) const override;
  void RequestPermission(std::string_view p) override { requestedPermissions.emplace_back(p); }
  void OpenURL(std::string_view url) override { openedUrls.emplace_back(url); }
  std::string Clipboard() const override { return clipboard; }
  void SetClipboard(std::string text) override { clipboard = std::move(text); }
  std::string DeviceModel() const override { return deviceModel; }
  std::string OperatingSystem() const override { return operatingSystem; }
  std::string AppVersion() const override { return appVersion; }
  std::string EngineVersion() const override { return engineVersion; }
  std::string SystemLanguage() const override { return systemLanguage; }
  Platform platform() const override { return platformValue; }

  std::string timeZoneName = "UTC";
  std::vector<std::string> grantedPermissions, requestedPermissions, openedUrls;
  std::string clipboard, deviceModel = "TestDevice", operatingSystem = "TestOS 1.0",
                         appVersion = "1.0.0", engineVersion = "grimward-engine 0.1",
                         systemLanguage = "English";
  Platform platformValue = Platform::EditorLinux;

 private:
  std::int64_t unixMs_ = 0;
  double offsetHours_ = 0;
};

}  // namespace engine
