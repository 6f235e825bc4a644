/*
 * Picks the save path from the first source with non-empty text; a variable set to nothing counts
 * as unset.
 */
#include "app/SavePath.h"

#include <cstdlib>

namespace grimward {

std::string ResolveSavePath(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("GRIMWARD_SAVE"); env && *env) return env;
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    // Gives ./grimward/save.db, relative to the working directory.
    base = ".";
  }
  return base + "/grimward/save.db";
}

}  // namespace grimward
