#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Random.h"
#include "engine/services/SqliteSettingsStore.h"

namespace {
using namespace engine;

std::string Blob(std::int32_t counter) { return std::string(3000, 'b') + std::to_string(counter); }

// The child: save forever, telling the parent each counter only once Save() has returned.
[[noreturn]] void Writer(const std::string& path, int report) {
  SqliteSettingsStore store(path);
  for (std::int32_t c = store.GetInt("counter") + 1;; ++c) {
    store.SetInt("counter", c);
    store.SetInt("mirror", c);
    store.SetString("blob", Blob(c));
    store.SetString("DataHeroes", R"({"Items":[{"id":)" + std::to_string(c) + "}]}");
    if (!store.Save()) _exit(3);
    if (write(report, &c, sizeof c) != sizeof c) _exit(4);
  }
}

TEST(StoreCrash, AKilledWriterNeverCorruptsTheFileNorLosesAReportedSave) {
  char tmpl[] = "/tmp/grimward-crash-XXXXXX";
  struct TempDir {
    std::filesystem::path p;
    ~TempDir() {
      std::error_code ec;
      std::filesystem::remove_all(p, ec);
    }
  } dir{mkdtemp(tmpl)};
  const std::string path = (dir.p / "save.db").string();
  Random random(20261222);
  std::int32_t reported = 0;
  int mirrorChecks = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Writer(path, fds[1]);
    }
    close(fds[1]);
    // Kill points are counted in saves, not in time, so a slow machine sees the same mix:
    // some rounds die while still opening, the others a number of saves in.
    int savesFirst = random.Range(0, 3) == 0 ? 0 : random.Range(1, 40);
    for (std::int32_t c; savesFirst > 0 && read(fds[0], &c, sizeof c) == sizeof c; --savesFirst) {
      reported = c;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 3000)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    for (std::int32_t c; read(fds[0], &c, sizeof c) == sizeof c;) reported = c;
    close(fds[0]);

    SqliteSettingsStore store(path);
    ASSERT_TRUE(store.onDisk());
    ASSERT_EQ(store.movedAsidePath(), "") << "a killed writer left an unreadable file";
    const std::int32_t counter = store.GetInt("counter");
    // At most the one save that committed before its report could be written.
    ASSERT_GE(counter, reported);
    ASSERT_LE(counter, reported + 1);
    if (counter > 0) {
      // One transaction: the other keys of the same save came with it.
      EXPECT_EQ(store.GetInt("mirror"), counter);
      EXPECT_EQ(store.GetString("blob"), Blob(counter));
      ++mirrorChecks;
    }
  }
  EXPECT_GT(reported, 30) << "the writer hardly ever got to save";
  RecordProperty("saves", reported);
  EXPECT_GT(mirrorChecks, 0);
}

}  // namespace
