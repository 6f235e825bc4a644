// The tests' X server ends with the test process, also when that is killed outright (as
// CTest does on a timeout), so no Xvfb is left running on the machine.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

// Running, as opposed to gone or a zombie waiting for its new parent to reap it.
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

TEST(XvfbLifetime, TheServerDiesWhenTheProcessThatStartedItIsKilled) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char bin[] = GRIMWARD_XVFB_HOLDER;
  char* argv[] = {bin, nullptr};
  pid_t holder = 0;
  ASSERT_EQ(posix_spawn(&holder, bin, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string line;
  char buf[256];
  ssize_t n;
  while (line.find('\n') == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0)
    line.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  if (line.rfind("skip: ", 0) == 0) {
    waitpid(holder, nullptr, 0);
    GTEST_SKIP() << line.substr(6);
  }
  const pid_t server = static_cast<pid_t>(std::atoi(line.c_str()));
  ASSERT_GT(server, 0) << line;
  ASSERT_TRUE(Running(server));

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Running(server) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool left = Running(server);
  if (left) kill(server, SIGKILL);
  EXPECT_FALSE(left) << "Xvfb " << server << " outlived the process that started it";
}

}  // namespace
