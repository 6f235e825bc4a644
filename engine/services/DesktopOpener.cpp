#include "engine/services/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Log.h"

extern char** environ;

namespace engine {
namespace {

bool Allowed(std::string_view url) {
  if (!url.starts_with("https://") && !url.starts_with("mailto:")) return false;
  // Nothing that could be read as a second argument or end the address early.
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`';
  });
}

}  // namespace

bool OpenWithDesktop(std::string_view url) {
  // Openers that have ended are reaped on the next call; the game loop never waits on one.
  static std::mutex mutex;
  static std::vector<pid_t> started;
  std::lock_guard lock(mutex);
  std::erase_if(started, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });

  if (!Allowed(url)) {
    Log().Error("desktop opener: refusing an address that is not plain https: or mailto:");
    return false;
  }
  std::string_view shown = url.substr(0, url.find_first_of("?#"));
  std::string arg(url);
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
    Log().Error("desktop opener: xdg-open could not be started for {}", shown);
    return false;
  }
  started.push_back(pid);
  Log().Info("desktop opener: opening {}", shown);
  return true;
}

}  // namespace engine
