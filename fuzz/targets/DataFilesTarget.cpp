// The data-file loader and validator over a whole content folder held in memory: the shipped
// folder with one file replaced by the input (or left out), the others loaded once. Whatever
// the bytes, every problem must name a file and a JSON path; the replaced file is checked
// against the others as loaded, and when it has no error of its own the whole folder is
// loaded too (the files after it check their references into it): content only when that
// report holds no error, and the same problems for the replaced file both ways.

#include <string>

#include "content/data/ContentLoader.h"
#include "content/data/ContentRecheck.h"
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
    return out;
  }();
  return files;
}

void CheckNamed(const grimward::ContentReport& report) {
  for (const auto& p : report.problems) {
    Check(!p.file.empty() && !p.path.empty() && p.path[0] == '/' && !p.reason.empty(),
          "a problem does not name its file, JSON path and reason: " + p.Text());
  }
}

// The problems a report gives for one file, as text.
std::string ProblemsOf(const grimward::ContentReport& report, const std::string& name) {
  std::string out;
  for (const auto& p : report.problems)
    if (p.file == name) out += (p.error() ? "error: " : "warning: ") + p.Text() + "\n";
  return out;
}

// A whole load of the folder with the one file replaced, through a cache that holds the
// others parsed.
void LoadWhole(const std::string& name, const std::string& bytes,
               const grimward::ContentReport& alone) {
  static grimward::ContentFiles files = ShippedFiles();
  static grimward::ContentCache cache;
  std::string shipped = std::move(files[name]);
  files[name] = bytes;
  const grimward::ContentLoad load = grimward::LoadContent(files, &cache);
  files[name] = std::move(shipped);
  Check(load.report.ok() == (load.content != nullptr),
        "content was handed out with errors, or withheld without one");
  CheckNamed(load.report);
  if (name != "animations.json")  // the checks across files report there
    Check(ProblemsOf(load.report, name) == ProblemsOf(alone, name),
          name + ": checked alone and in the whole folder it has different problems");
}

}  // namespace

int DataFilesOne(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  static grimward::ContentRecheck folder = [] {
    grimward::ContentRecheck r(ShippedFiles());
    if (!r.whole().ok()) Fail("the shipped data does not load:\n" + r.whole().Text());
    return r;
  }();
  const auto& names = grimward::ContentFileNames();
  Input in(data, size);
  const std::uint8_t pick = in.Byte();
  const std::string& name = names[(pick & 0x7f) % names.size()];
  const std::string bytes = in.Rest();
  const bool leftOut = pick & 0x80;
  const grimward::ContentReport alone = folder.Check(name, leftOut ? nullptr : &bytes);
  CheckNamed(alone);
  if (leftOut) Check(!alone.ok(), "a folder without " + name + " loaded");
  if (!leftOut && alone.ok()) LoadWhole(name, bytes, alone);
  return 0;
}

}  // namespace fuzz
