#pragma once
// An X server of our own on a free display (DISPLAY is pointed at it), stopped with the
// object. Start says why when there is none.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace storetest {

// An X server of our own on a free display, stopped with the test.
class Xvfb {
 public:
  bool Start(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) return why = "pipe", false;
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd",  fd,          "-screen",
                                     "0",    "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
      close(fds[0]);
      close(fds[1]);
      pid_ = 0;
      return why = "Xvfb is not installed (scripts/deps.sh installs it)", false;
    }
    close(fds[1]);
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (display.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[32];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      display.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (display.empty()) return why = "Xvfb did not report a display", false;
    display = ":" + display.substr(0, display.find('\n'));
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return true;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = 0;
};

}  // namespace storetest
