// The web build's opener: a new browser tab instead of the desktop's xdg-open.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/services/DesktopOpener.h"
#include "engine/services/Log.h"

namespace engine {

bool OpenWithDesktop(std::string_view url) {
  if (!url.starts_with("https://") && !url.starts_with("mailto:")) {
    Log().Error("web opener: refusing an address that is not https: or mailto:");
    return false;
  }
  std::string copy(url);
  // The address goes in as a string argument, never as script text.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, copy.c_str());
  Log().Info("web opener: opening {}", url.substr(0, url.find_first_of("?#")));
  return true;
}

}  // namespace engine
#endif
