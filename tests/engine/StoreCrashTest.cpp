#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Random.h"
#include "engine/services/SqliteSettingsStore.h"

namespace {
using namespace engine;

std::string Blob(std::int32_t counter) { return std::string(3000, 'b') + std::to_string(counter); }

constexpr int kSaveFailed = 3, kReportFailed = 4;

// The child: save forever, telling the parent each counter only once Save() has returned.
// One that dies unreported is killed the moment its first save is through, before it can say
// so: the narrow gap a random kill seldom hits.
[[noreturn]] void Writer(const std::string& path, int report, bool diesUnreported) {
  SqliteSettingsStore store(path);
  for (std::int32_t c = store.GetInt("counter") + 1;; ++c) {
    store.SetInt("counter", c);
    store.SetInt("mirror", c);
    store.SetString("blob", Blob(c));
    store.SetString("DataHeroes", R"({"Items":[{"id":)" + std::to_string(c) + "}]}");
    if (!store.Save()) _exit(kSaveFailed);
    if (diesUnreported) raise(SIGKILL);
    if (write(report, &c, sizeof c) != sizeof c) _exit(kReportFailed);
  }
}

// A busy machine may refuse a new process for a moment; that is no finding of the store's.
pid_t ForkRetrying() {
  pid_t pid = -1;
  for (int tries = 0; tries < 100; ++tries) {
    pid = fork();
    if (pid >= 0 || (errno != EAGAIN && errno != ENOMEM)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return pid;
}

// The next report, waiting at most `seconds` (a loaded machine stalls, a stuck writer
// never answers): 1 read, 0 the writer is gone, -1 no report in time.
int NextReport(int fd, std::int32_t& c, int seconds) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  while ((ready = poll(&p, 1, seconds * 1000)) < 0 && errno == EINTR) {
  }
  if (ready == 0) return -1;
  ssize_t n;
  while ((n = read(fd, &c, sizeof c)) < 0 && errno == EINTR) {
  }
  return n == sizeof c ? 1 : 0;
}

std::string Ended(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status)) return "status " + std::to_string(status);
  switch (WEXITSTATUS(status)) {
    case kSaveFailed:
      return "exited: a save failed";
    case kReportFailed:
      return "exited: its report could not be written";
    default:
      return "exited with " + std::to_string(WEXITSTATUS(status));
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
    ASSERT_EQ(pipe(fds), 0) << std::strerror(errno);
    pid_t pid = ForkRetrying();
    ASSERT_GE(pid, 0) << std::strerror(errno);
    // Two such rounds in a row: the second writer starts from a save nobody reported.
    const bool diesUnreported = round % 10 == 4 || round % 10 == 5;
    if (pid == 0) {
      close(fds[0]);
      Writer(path, fds[1], diesUnreported);
    }
    close(fds[1]);
    // Kill points are counted in saves, not in time, so a slow machine sees the same mix:
    // some rounds die while still opening, the others a number of saves in.
    int savesFirst = random.Range(0, 3) == 0 ? 0 : random.Range(1, 40);
    if (diesUnreported) savesFirst = 0;
    bool stalled = false;
    for (std::int32_t c; savesFirst > 0; --savesFirst) {
      const int got = NextReport(fds[0], c, 60);
      stalled = got < 0;
      if (got <= 0) break;
      reported = c;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 3000)));
    if (!diesUnreported) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_FALSE(stalled) << "the writer reported no save for 60 s";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << Ended(status);
    // Dead, so the rest is in the pipe and the end follows it.
    for (std::int32_t c; NextReport(fds[0], c, 60) > 0;) reported = c;
    close(fds[0]);

    SqliteSettingsStore store(path);
    ASSERT_TRUE(store.onDisk());
    ASSERT_EQ(store.movedAsidePath(), "") << "a killed writer left an unreadable file";
    const std::int32_t counter = store.GetInt("counter");
    // At most the one save that committed before its report could be written.
    ASSERT_GE(counter, reported);
    ASSERT_LE(counter, reported + 1);
    if (diesUnreported) {
      ASSERT_EQ(counter, reported + 1) << "its one save was lost";
    }
    if (counter > 0) {
      // One transaction: the other keys of the same save came with it.
      EXPECT_EQ(store.GetInt("mirror"), counter);
      EXPECT_EQ(store.GetString("blob"), Blob(counter));
      ++mirrorChecks;
    }
    // The next writer goes on from what the file holds, reported or not.
    reported = counter;
  }
  EXPECT_GT(reported, 30) << "the writer hardly ever got to save";
  RecordProperty("saves", reported);
  EXPECT_GT(mirrorChecks, 0);
}

}  // namespace
