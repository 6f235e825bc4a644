/*
 * Plays each seed in a child process and collects the results through files. RunCampaigns starts
 * children with Spawn while jobs are free, polls them with Reap and passes each ended one to
 * Finish, which reads its files back. FileOf names those files for both sides, so parent and child
 * agree on the paths. A signal merely sets gStop; the loop then stops starting seeds, passes
 * SIGTERM on and waits for the running children to end.
 */
#include "app/balance/CampaignRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace grimward::balance {

namespace {

using Clock = std::chrono::steady_clock;

// A signal handler may safely do very little, so it writes this flag and leaves the work to the
// loop in RunCampaigns.
volatile std::sig_atomic_t gStop = 0;
void OnStop(int) { gStop = 1; }

std::string FileOf(const CampaignPlan& plan, std::uint32_t seed, const char* kind) {
  return (std::filesystem::path(plan.folder) / ("seed" + std::to_string(seed) + kind)).string();
}

std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int Count(const std::string& text, const char* part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The index is valid for both plan.seeds and the outputs, which have the same order.
struct Running {
  pid_t pid = 0;
  std::size_t index = 0;
  Clock::time_point started;
};

// A campaign's processes are waited for with what they used. A page starts none (Spawn fails
// there) and its C library has no wait4, so there is nothing to wait for.
pid_t Reap(pid_t pid, int& status, rusage& use) {
#ifdef __EMSCRIPTEN__
  (void)pid, (void)status, (void)use;
  return -1;
#else
  // WNOHANG makes this return 0 at once while the child runs, so one slow seed doesn't hold up the
  // others.
  return wait4(pid, &status, WNOHANG, &use);
#endif
}

pid_t Spawn(const CampaignPlan& plan, std::uint32_t seed) {
  std::vector<std::string> args = ChildArguments(plan, seed);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before posix_spawn
  // returns. The list has to end with a null pointer.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  const std::string out = FileOf(plan, seed, ".out"), err = FileOf(plan, seed, ".err");
  // O_TRUNC empties what an earlier run left in the folder, so Progress and Finish don't count old
  // output.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, plan.program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns an error number instead of setting errno; here any failure becomes -1.
  return rc == 0 ? pid : -1;
}

std::string Minutes(double seconds) {
  char buf[32];
  // Rounds to the nearest second: 125.4 becomes 125 and prints as 2m05s.
  auto s = static_cast<long>(seconds + 0.5);
  std::snprintf(buf, sizeof buf, "%ldm%02lds", s / 60, s % 60);
  return buf;
}

// "balance: 3/20 seeds done, 17 maps played, about 2m05s left": rewritten in place on a
// terminal, else a line each time a seed ends.
class Progress {
 public:
  explicit Progress(const CampaignPlan& plan)
      : plan_(plan), tty_(isatty(2) != 0), start_(Clock::now()) {}
  void Show(int done, const std::vector<Running>& running, bool seedEnded, int played) {
    int wonRunning = 0, playedRunning = 0;
    for (const Running& r : running) {
      // The report of a running child is read while it is still being written, so the counts cover
      // what it has flushed so far.
      std::string out = Slurp(FileOf(plan_, plan_.seeds[r.index], ".out"));
      playedRunning += Count(out, "{\"map\"");
      wonRunning += Count(out, "\"result\":\"won\"");
    }
    const int maps = played + playedRunning;
    if (!tty_ && !seedEnded) return;
    double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    double work = static_cast<double>(plan_.seeds.size()) * plan_.maps;
    // An ended seed counts as all its maps, a running one as the maps it has won. With 20 seeds of
    // 8 maps, 3 ended and 16 wins in the running ones, 40 of 160 are done; after 100 seconds that
    // leaves 100 * 120 / 40 = 300 seconds.
    double doneWork = static_cast<double>(done) * plan_.maps + wonRunning;
    std::string left = doneWork > 0
                           ? "about " + Minutes(elapsed * (work - doneWork) / doneWork) + " left"
                           : "time left not known yet";
    // On a terminal, the carriage return goes back to the line's start and the escape sequence
    // clears what a longer earlier text left behind.
    std::fprintf(stderr, "%sbalance: %d/%zu seeds done, %d maps played, %s%s", tty_ ? "\r" : "",
                 done, plan_.seeds.size(), maps, left.c_str(), tty_ ? "\033[K" : "\n");
    std::fflush(stderr);
  }
  void End() {
    if (tty_) std::fputc('\n', stderr);
  }

 private:
  const CampaignPlan& plan_;
  bool tty_;
  Clock::time_point start_;
};

void Finish(CampaignOutput& o, const CampaignPlan& plan, int status, const rusage& use,
            Clock::time_point started) {
  // Only a normal exit with code 0 is a success. A child ended by a signal has no exit code, so
  // its failure names the signal instead.
  o.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (WIFEXITED(status) && !o.ok) o.failure = "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) o.failure = "signal " + std::to_string(WTERMSIG(status));
  o.peakKilobytes = use.ru_maxrss;
  o.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
  o.report = Slurp(FileOf(plan, o.seed, ".out"));
  o.ledger = Slurp(FileOf(plan, o.seed, ".ledger"));
  o.errors = Slurp(FileOf(plan, o.seed, ".err"));
}

}  // namespace

std::vector<std::string> ChildArguments(const CampaignPlan& plan, std::uint32_t seed) {
  std::vector<std::string> a{plan.program, "--headless",
                             "--autoplay", "--campaign",
                             "--maps",     std::to_string(plan.maps),
                             "--seed",     std::to_string(seed),
                             "--policy",   plan.policy,
                             "--report",   "json",
                             "--save",     FileOf(plan, seed, ".db"),
                             "--ledger",   FileOf(plan, seed, ".ledger")};
  // With no content folder set, the option is left out rather than passed with an empty value.
  if (!plan.content.empty()) a.insert(a.end(), {"--content", plan.content});
  return a;
}

std::vector<CampaignOutput> RunCampaigns(const CampaignPlan& plan) {
  std::vector<CampaignOutput> outputs(plan.seeds.size());
  // Seeds are filled in first, so that an output whose child never starts still tells which seed
  // it belongs to.
  for (std::size_t i = 0; i < outputs.size(); ++i) outputs[i].seed = plan.seeds[i];
  gStop = 0;
  auto oldInt = std::signal(SIGINT, OnStop);
  auto oldTerm = std::signal(SIGTERM, OnStop);
  Progress progress(plan);
  std::vector<Running> running;
  std::size_t next = 0;
  int done = 0, played = 0;
  auto lastShown = Clock::now();
  // After a stop, the loop goes on until the running children are reaped; without one, it also
  // goes on while seeds wait.
  while ((next < outputs.size() && !gStop) || !running.empty()) {
    // plan.jobs must be at least 1, or no child is ever started.
    while (!gStop && next < outputs.size() && static_cast<int>(running.size()) < plan.jobs) {
      pid_t pid = Spawn(plan, plan.seeds[next]);
      if (pid < 0) {
        outputs[next++].failure = "could not start " + plan.program;
        continue;
      }
      running.push_back({pid, next++, Clock::now()});
    }
    // Sent again on each pass until the children are gone. A child that hasn't been reaped keeps
    // its pid, so the signal can't reach an unrelated process.
    if (gStop)
      for (const Running& r : running) kill(r.pid, SIGTERM);
    bool ended = false;
    for (std::size_t i = 0; i < running.size();) {
      int status = 0;
      rusage use{};
      if (Reap(running[i].pid, status, use) != running[i].pid) {
        ++i;
        continue;
      }
      CampaignOutput& o = outputs[running[i].index];
      Finish(o, plan, status, use, running[i].started);
      played += Count(o.report, "{\"map\"");
      ++done;
      ended = true;
      // i isn't advanced, because the next child moves into this place.
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (ended || Clock::now() - lastShown > std::chrono::seconds(1)) {
      progress.Show(done, running, ended, played);
      lastShown = Clock::now();
    }
    // Skipped when a child has ended, so its job is given to the next seed at once.
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  progress.End();
  // What has neither succeeded nor failed by now was never started because of the stop.
  for (CampaignOutput& o : outputs)
    if (!o.ok && o.failure.empty()) o.failure = "interrupted";
  std::signal(SIGINT, oldInt);
  std::signal(SIGTERM, oldTerm);
  return outputs;
}

}  // namespace grimward::balance
