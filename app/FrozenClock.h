#pragma once

#include <cstdint>

#include "engine/services/Device.h"

namespace grimward {

// The system's device with its clock read once, when made: a simulation that must replay the
// same way (the autoplay) sees one calendar day however long it runs, midnight or not.
class FrozenClockDevice : public engine::SystemDevice {
 public:
  // The Unix time first: the local date is worked out from it.
  FrozenClockDevice()
      : unixMs_(SystemDevice::UnixMilliseconds()),
        offsetHours_(SystemDevice::UtcOffsetHours()),
        now_(SystemDevice::Now()) {}
  engine::LocalDateTime Now() const override { return now_; }
  std::int64_t UnixSeconds() const override { return unixMs_ / 1000; }
  std::int64_t UnixMilliseconds() const override { return unixMs_; }
  double UtcOffsetHours() const override { return offsetHours_; }

 private:
  std::int64_t unixMs_;
  double offsetHours_;
  engine::LocalDateTime now_;
};

}  // namespace grimward
