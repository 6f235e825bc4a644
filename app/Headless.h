#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "content/data/ContentData.h"

namespace grimward {

struct HeadlessOptions {
  bool headless = false;
  std::string savePath;
  std::uint32_t seed = 1;
  int frames = 600;
  std::shared_ptr<const ContentSet> content;  // the game's data
  // The store's app settings file; empty: GRIMWARD_APP_SETTINGS, else the store stays closed.
  std::string appSettings;
};

// Builds the game world without a window, steps it with a fixed frame step and prints
// what happened. Returns the process exit code.
int RunHeadless(const HeadlessOptions& options);

}  // namespace grimward
