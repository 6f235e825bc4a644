#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/services/DesktopOpener.h"
#include "engine/services/DesktopWebView.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"

namespace {
using namespace engine;

// Counts how often it is formatted.
struct Costly {
  int* formatted;
};
}  // namespace

// A specialization has to sit in a namespace that encloses fmt, so the unnamed namespace is closed
// around it. Deriving from the string_view formatter brings in its parsing of the format spec.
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
    // The logger outlives the test, so its sink, secrets, level and console switch are put back
    // here; a leftover secret would mask text in later tests.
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
  // Write takes finished text without format arguments, so the masking must cover this path as
  // well.
  Log().Write(LogLevel::Warning, "raw s3cr3t-key");
  for (auto& l : sink->lines()) EXPECT_EQ(l.text.find("s3cr3t"), std::string::npos) << l.text;
  EXPECT_TRUE(sink->Contains("signing with *** and again ***."));
}

// A stand-in xdg-open first on PATH that writes down the arguments it is given.
struct FakeOpener : LogFixture {
  void SetUp() override {
    LogFixture::SetUp();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grimward-opener-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and holds the
    // real name afterwards.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir = pattern;
    record = dir / "opened";
    const auto script = dir / "xdg-open";
    // Writes the argument count before the first argument: a leading 1 proves that the address
    // arrived in one piece, not split by a shell.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s %s\\n' \"$#\" \"$1\" >> '" << record.string()
                          << "'\n";
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    LogFixture::TearDown();
  }
  // The recorded lines, sorted, once at least n are there (openers run side by side).
  std::vector<std::string> Opened(std::size_t n) {
    std::vector<std::string> lines;
    // Waits at most 200 times 25 ms, about five seconds, and reads the file afresh each time so
    // that no line is counted twice.
    for (int i = 0; i < 200; ++i) {
      lines.clear();
      std::ifstream in(record);
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      if (lines.size() >= n) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  std::filesystem::path dir, record;
  std::string oldPath;
};

TEST_F(FakeOpener, OnlyHttpsAndMailtoAddressesReachTheOpenerAndTheirQueryIsNeverLogged) {
  const std::string refused[] = {
      "http://pay.example.invalid/",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://pay.example.invalid/",
      "",
      "https://pay.example.invalid/a b",
      "https://pay.example.invalid/a\nb",
      " https://pay.example.invalid/",
      "xhttps://pay.example.invalid/",
  };
  for (const auto& url : refused) EXPECT_FALSE(OpenWithDesktop(url)) << url;
  // The payment view takes a web page only.
  SystemBrowserWebView().Load("mailto:help@grimward.invalid");
  EXPECT_TRUE(sink->Contains("refusing"));

  SystemDevice device;
  device.OpenURL("mailto:help@grimward.invalid?subject=Contact%20us&body=ID%3A23456");
  device.OpenURL("https://pay.example.invalid/pay/PC1?token=t0k3n");
  SystemBrowserWebView().Load("https://pay.example.invalid/card?number=4111");
  auto opened = Opened(3);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a stray late opener shows
  opened = Opened(3);
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "1 https://pay.example.invalid/card?number=4111",
                        "1 https://pay.example.invalid/pay/PC1?token=t0k3n",
                        "1 mailto:help@grimward.invalid?subject=Contact%20us&body=ID%3A23456",
                    }));
  EXPECT_TRUE(sink->Contains("opening https://pay.example.invalid/pay/PC1"));
  EXPECT_TRUE(sink->Contains("opening mailto:help@grimward.invalid"));
  for (const auto& l : sink->lines())
    for (const char* hidden : {"t0k3n", "4111", "subject", "23456"})
      EXPECT_EQ(l.text.find(hidden), std::string::npos) << l.text;
}

TEST(Device, CivilDatesRoundTripAcrossMonthAndYearEnds) {
  // 1969 lies before the epoch and gives -43200, which needs rounding down to a day. The 2038 row
  // is second 2147483648, one past a signed 32-bit count. 2100 is not a leap year, so 1 March
  // follows 28 February.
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
  // 23:59:30 is second 86370 of the day, and local time runs 7 hours ahead of Unix time, hence the
  // subtraction.
  EXPECT_EQ(d.UnixSeconds(), DaysFromCivil(2026, 1, 31) * 86400 + 86370 - 7 * 3600);
  // 30 + 45 seconds is 75, so the clock passes midnight and the month end to 00:00:15 on 1
  // February.
  d.Advance(45);
  EXPECT_EQ(d.Now(), (LocalDateTime{2026, 2, 1, 0, 0, 15, 0}));
  d.Advance(-86400);
  EXPECT_EQ(d.Now(), (LocalDateTime{2026, 1, 31, 0, 0, 15, 0}));
}
}  // namespace
