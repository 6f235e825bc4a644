// The data-file loader and validator over a whole content folder held in memory: the shipped
// folder with one file replaced by the input (or left out), the others read once. Whatever the
// bytes, the load must end in a report whose every problem names a file and a JSON path, and
// content only when the report holds no error.

#include <string>

#include "content/data/ContentLoader.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {
namespace {

const grimward::ContentFiles& ShippedFiles() {
  static const grimward::ContentFiles files = [] {
    grimward::ContentFiles out;
    const std::string dir = grimward::ShippedAssetsDir();
    for (const auto& name : grimward::ContentFileNames()) {
      std::FILE* f = std::fopen((dir + "/" + name).c_str(), "rb");
      if (!f) Fail("the shipped data file " + name + " does not open under " + dir);
      std::string bytes;
      char buf[4096];
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
      std::fclose(f);
      out[name] = std::move(bytes);
    }
    auto shipped = grimward::LoadContent(out);
    if (!shipped.report.ok()) Fail("the shipped data does not load:\n" + shipped.report.Text());
    return out;
  }();
  return files;
}

}  // namespace

int DataFilesOne(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  const auto& names = grimward::ContentFileNames();
  // The shipped files stay parsed in the cache between inputs, so each input costs the one
  // file it replaces and the checks across files; the folder is put back afterwards.
  static grimward::ContentFiles files = ShippedFiles();
  static grimward::ContentCache cache;
  Input in(data, size);
  const std::uint8_t pick = in.Byte();
  const std::string& name = names[(pick & 0x7f) % names.size()];
  auto node = files.extract(name);
  if (!(pick & 0x80)) files[name] = in.Rest();

  const grimward::ContentLoad load = grimward::LoadContent(files, &cache);
  files.erase(name);
  files.insert(std::move(node));
  Check(load.report.ok() == (load.content != nullptr),
        "content was handed out with errors, or withheld without one");
  for (const auto& p : load.report.problems) {
    Check(!p.file.empty() && !p.path.empty() && p.path[0] == '/' && !p.reason.empty(),
          "a problem does not name its file, JSON path and reason: " + p.Text());
  }
  if (pick & 0x80) Check(!load.report.ok(), "a folder without " + name + " loaded");
  return 0;
}

}  // namespace fuzz
