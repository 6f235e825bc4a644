#include <gtest/gtest.h>

#include "engine/services/Device.h"
#include "engine/services/Log.h"

namespace {
using namespace engine;

// Counts how often it is formatted.
struct Costly {
  int* formatted;
};
}  // namespace

template <>
struct fmt::formatter<Costly> : fmt::formatter<std::string_view> {
  template <class Ctx>
  auto format(const Costly& c, Ctx& ctx) const {
    ++*c.formatted;
    return fmt::formatter<std::string_view>::format("costly", ctx);
  }
};

namespace {
struct LogFixture : ::testing::Test {
  void SetUp() override {
    Log().SetConsole(false);
    Log().AddSink(sink);
  }
  void TearDown() override {
    Log().RemoveSink(sink);
    Log().ClearSecrets();
    Log().set_level(LogLevel::Info);
    Log().SetConsole(true);
  }
  std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
};

TEST_F(LogFixture, FilteredLinesAreNeverFormatted) {
  int formatted = 0;
  Log().set_level(LogLevel::Warning);
  for (int i = 0; i < 100; ++i) Log().Debug("frame {} {}", i, Costly{&formatted});
  Log().Info("{}", Costly{&formatted});
  EXPECT_EQ(formatted, 0);
  EXPECT_TRUE(sink->lines().empty());
  Log().Error("bad {}", Costly{&formatted});
  EXPECT_EQ(formatted, 1);
  ASSERT_EQ(sink->lines().size(), 1u);
  EXPECT_EQ(sink->lines()[0].text, "bad costly");
}

TEST_F(LogFixture, RegisteredSecretsNeverReachASink) {
  Log().RegisterSecret("s3cr3t-key");
  Log().Info("signing with s3cr3t-key and again s3cr3t-key.");
  Log().Write(LogLevel::Warning, "raw s3cr3t-key");
  for (auto& l : sink->lines()) EXPECT_EQ(l.text.find("s3cr3t"), std::string::npos) << l.text;
  EXPECT_TRUE(sink->Contains("signing with *** and again ***."));
}

TEST(Device, CivilDatesRoundTripAcrossMonthAndYearEnds) {
  struct Case {
    LocalDateTime t;
  } cases[] = {{{2024, 2, 29, 23, 59, 59, 0}},
               {{2024, 12, 31, 0, 0, 0, 0}},
               {{1969, 12, 31, 12, 0, 0, 0}},
               {{2038, 1, 19, 3, 14, 8, 0}},
               {{2100, 3, 1, 6, 30, 0, 0}}};
  for (auto& c : cases) {
    std::int64_t secs = DaysFromCivil(c.t.year, c.t.month, c.t.day) * 86400 + c.t.hour * 3600 +
                        c.t.minute * 60 + c.t.second;
    EXPECT_EQ(CivilFromSeconds(secs), c.t) << c.t.year << "-" << c.t.month << "-" << c.t.day;
  }
}

TEST(Device, FakeClockKeepsLocalAndUnixTimeInStep) {
  FakeDevice d;
  d.SetLocal({2026, 1, 31, 23, 59, 30, 0}, 7.0);
  EXPECT_EQ(d.UnixSeconds(), DaysFromCivil(2026, 1, 31) * 86400 + 86370 - 7 * 3600);
  d.Advance(45);
  EXPECT_EQ(d.Now(), (LocalDateTime{2026, 2, 1, 0, 0, 15, 0}));
  d.Advance(-86400);
  EXPECT_EQ(d.Now(), (LocalDateTime{2026, 1, 31, 0, 0, 15, 0}));
}
}  // namespace
