// A start without any store setting is an ordinary start: at most one info line about the
// closed store, no warning and no error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/GameSession.h"
#include "engine/services/Log.h"

namespace {

TEST(QuietStart, WithoutStoreSettingsTheGameStartsWithoutAWarningOrAnError) {
  ::unsetenv("GRIMWARD_APP_SETTINGS");
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::Log().AddSink(sink);
  // Test runs of several checkouts share the temporary folder: one file per process.
  auto save = std::filesystem::temp_directory_path() /
              ("grimward-quiet-start-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(save);
  {
    grimward::GameSession session(save.string(), nullptr, 1);
    for (int i = 0; i < 3; ++i) session.world().Step(1.0f / 60);
  }
  engine::Log().RemoveSink(sink);
  std::filesystem::remove(save);
  int closedStore = 0;
  for (const auto& line : sink->lines()) {
    EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    if (line.text.find("the store stays closed") != std::string::npos) ++closedStore;
  }
  EXPECT_EQ(closedStore, 1);
}

}  // namespace
