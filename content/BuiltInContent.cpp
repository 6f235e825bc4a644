/*
 * Loads the embedded data files when they are first asked for and hands the same shared set to all
 * later callers.
 */
#include "content/BuiltInContent.h"

#include <cstdio>
#include <cstdlib>

namespace grimward {

// Made at build time from assets/ (cmake/EmbedFiles.cmake).
std::map<std::string, std::string> EmbeddedAssetFiles();

const ContentFiles& BuiltInContentFiles() {
  static const ContentFiles files = EmbeddedAssetFiles();
  return files;
}

std::shared_ptr<const ContentSet> BuiltInContent() {
  // The static is initialised once, even with several threads calling. A failed load ends the
  // process, so callers never receive null.
  static const std::shared_ptr<const ContentSet> content = [] {
    ContentLoad load = LoadContent(BuiltInContentFiles());
    if (!load.content) {
      std::fprintf(stderr, "grimward: the built-in data does not load:\n%s",
                   load.report.Text().c_str());
      std::abort();
    }
    return load.content;
  }();
  return content;
}

}  // namespace grimward
