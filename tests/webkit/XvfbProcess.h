#pragma once
// An X server of our own on a free display (DISPLAY is pointed at it), stopped with the
// object, and killed by the kernel when the thread that started it ends, so a test killed on
// its timeout (SIGKILL: no destructor runs) leaves no server behind. Start it from the main
// thread. Start says why when there is none.

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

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
    // Closed by a successful exec; otherwise it carries the exec's errno.
    int execFds[2];
    if (pipe2(execFds, O_CLOEXEC) != 0) {
      close(fds[0]);
      close(fds[1]);
      return why = "pipe", false;
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      close(fds[0]);
      close(execFds[0]);
      if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
      execvp("Xvfb", argv.data());
      int err = errno;
      ssize_t ignored = write(execFds[1], &err, sizeof err);
      (void)ignored;
      _exit(127);
    }
    close(fds[1]);
    close(execFds[1]);
    int execErr = 0;
    const bool execFailed = pid_ > 0 && read(execFds[0], &execErr, sizeof execErr) > 0;
    close(execFds[0]);
    if (pid_ < 0 || execFailed) {
      close(fds[0]);
      if (pid_ > 0) waitpid(pid_, nullptr, 0);
      pid_ = 0;
      return why = "Xvfb is not installed (scripts/deps.sh installs it)", false;
    }
    // The display it took, or the end of the pipe if it dies first. No deadline: a loaded
    // machine starts it late, and a test without its server would be skipped, not failed.
    std::string display;
    while (display.find('\n') == std::string::npos) {
      char buf[32];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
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
  pid_t pid() const { return pid_; }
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
