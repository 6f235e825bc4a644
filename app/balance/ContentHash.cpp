/*
 * Hashes each regular file under a folder, then the sorted list of those hashes and relative
 * paths, so changed, renamed and added files all show in the result.
 */
#include "app/balance/ContentHash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/codec/Crypto.h"

namespace grimward::balance {

std::string ContentSha1(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir, ec).string());
  if (ec) return {};
  std::sort(files.begin(), files.end());
  std::string lines;
  for (const std::string& f : files) {
    std::ifstream in(fs::path(dir) / f, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Tests in, not bytes: inserting an empty file sets failbit on bytes alone, and such files are
    // valid.
    if (!in) return {};
    lines += engine::codec::Sha1Hex(bytes.str()) + "  " + f + "\n";
  }
  return engine::codec::Sha1Hex(lines);
}

}  // namespace grimward::balance
