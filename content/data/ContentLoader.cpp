#include "content/data/ContentLoader.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "content/data/CurveRules.h"
#include "content/data/LoadContext.h"
#include "content/data/MasterRules.h"
#include "content/data/StationsRules.h"

#ifndef GRIMWARD_ASSETS_DIR
// Last resort for ShippedAssetsDir when the build does not define a path. It is relative, so it
// depends on the working directory.
#define GRIMWARD_ASSETS_DIR "assets"
#endif

namespace grimward {

// ---- report ----

std::string ContentProblem::Text() const { return file + ":" + path + ": " + reason; }

int ContentReport::errors() const {
  return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                        [](const ContentProblem& p) { return p.error(); }));
}
// Whatever is not an error counts as a warning: 5 problems with 2 errors among them give 3.
int ContentReport::warnings() const { return static_cast<int>(problems.size()) - errors(); }

std::string ContentReport::Text() const {
  std::string out;
  for (const auto& p : problems) out += (p.error() ? "error: " : "warning: ") + p.Text() + "\n";
  return out;
}

// Searches the text of one problem at a time in the form file:path: reason, so a fragment may span
// file and path but cannot match the severity prefix that ContentReport::Text adds.
bool ContentReport::Mentions(std::string_view fragment) const {
  return std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
    return p.Text().find(fragment) != std::string::npos;
  });
}

namespace {

// The data files in load order, each with its rules and the member of the content its rules
// fill. Each file checks its references into the files loaded before it, so the order
// matters. A new data file gets its rules in a file of its own under content/data/ (as
// MapsRules.cpp: one `Load<File>(LoadContext&)`, declared in LoadContext.h) and one row here.
template <auto Member>
void SwapMember(ContentSet& a, ContentSet& b) {
  std::swap(a.*Member, b.*Member);
}
// clang-format off
constexpr DataFile kDataFiles[] = {
    {"audio.json", LoadAudio, SwapMember<&ContentSet::audio>},
    {"animations.json", LoadAnimations, SwapMember<&ContentSet::rigs>},
    {"templates.json", LoadTemplates, SwapMember<&ContentSet::templates>},
    {"pools.json", LoadPools, SwapMember<&ContentSet::pools>},
    {"items.json", LoadItems, SwapMember<&ContentSet::items>},
    {"guns.json", LoadGuns, SwapMember<&ContentSet::guns>},
    {"heroes.json", LoadHeroes, SwapMember<&ContentSet::heroes>},
    {"master_upgrades.json", LoadMaster, SwapMember<&ContentSet::master>},
    {"dragons.json", LoadDragons, SwapMember<&ContentSet::dragons>},
    {"eyes.json", LoadEyes, SwapMember<&ContentSet::eyes>},
    {"enemies.json", LoadEnemies, SwapMember<&ContentSet::enemies>},
    {"bosses.json", LoadBosses, SwapMember<&ContentSet::bosses>},
    {"maps.json", LoadMaps, SwapMember<&ContentSet::maps>},
    {"scene.json", LoadScene, SwapMember<&ContentSet::scene>},
    {"stations.json", LoadStations, SwapMember<&ContentSet::stations>},
    {"tutorial.json", LoadTutorial, SwapMember<&ContentSet::tutorial>},
    {"props.json", LoadProps, SwapMember<&ContentSet::props>},
    {"effects.json", LoadEffects, SwapMember<&ContentSet::effects>},
};
// clang-format on

}  // namespace

std::span<const DataFile> DataFiles() { return kDataFiles; }

void LoadEveryFile(LoadContext& c) {
  for (const DataFile& f : kDataFiles) f.load(c);
  CheckRigCurves(c);  // across files: the curves of each rig against the models it plays
}

const std::vector<std::string>& ContentFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const DataFile& f : kDataFiles) out.emplace_back(f.name);
    return out;
  }();
  return names;
}

// Two phases: every file's own rules in load order (each checking its references into the
// files before it), then the content is handed out only when no rule found an error.
ContentLoad LoadContent(const ContentFiles& files, ContentCache* cache) {
  LoadContext c(files, cache);
  LoadEveryFile(c);
  ContentLoad out;
  out.report = std::move(c.report);
  if (out.report.ok()) out.content = std::make_shared<const ContentSet>(std::move(c.set));
  return out;
}

ContentLoad LoadContentDir(const std::string& dir) {
  ContentFiles files;
  // Problems found while reading the folder are held here, since LoadContent makes a report of its
  // own and they can be added only afterwards.
  ContentReport extra;
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overload reports a failure through ec instead of throwing, so an unreadable
  // path ends up here too.
  if (!fs::is_directory(dir, ec)) {
    ContentLoad out;
    out.report.problems.push_back({ContentProblem::Severity::Error, dir, "/", "not a folder"});
    return out;
  }
  for (const auto& name : ContentFileNames()) {
    fs::path p = fs::path(dir) / name;
    if (!fs::exists(p, ec)) continue;  // reported as a missing file
    if (!fs::is_regular_file(p, ec)) {
      extra.problems.push_back({ContentProblem::Severity::Error, name, "/", "not a regular file"});
      // The entry is left out of files, so the Loader will also list it as missing; the extra
      // problem tells why.
      continue;
    }
    std::ifstream in(p, std::ios::binary);
    std::string bytes;
    // Read at most one byte past the limit: enough to tell the file is too large.
    bytes.resize(kMaxContentFileBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The read normally hits the end of the file before the buffer is full. gcount tells how many
    // bytes arrived, and the rest of the buffer is cut off.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    files.emplace(name, std::move(bytes));
  }
  ContentLoad out = LoadContent(files);
  if (!extra.problems.empty()) {
    for (auto& p : extra.problems) out.report.problems.push_back(p);
    // Keeps the rule that a result with errors carries no content.
    out.content.reset();
  }
  return out;
}

std::string ShippedAssetsDir() {
  namespace fs = std::filesystem;
  // The environment variable comes first and is returned unchecked; LoadContentDir reports it if
  // it is not a folder. A variable set to nothing counts as unset.
  if (const char* env = std::getenv("GRIMWARD_ASSETS"); env && *env) return env;
  std::error_code ec;
  // On Linux this link names the running program. Where it cannot be read, ec is set and the
  // built-in path is used.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Goes up from the program's folder to its prefix: /usr/bin/game leads to
    // /usr/share/grimward/assets. It is used only if that folder exists, so a program run from a
    // build tree falls through to the built-in path.
    fs::path installed = exe.parent_path().parent_path() / "share" / "grimward" / "assets";
    if (fs::is_directory(installed, ec)) return installed.string();
  }
  return GRIMWARD_ASSETS_DIR;
}

}  // namespace grimward
