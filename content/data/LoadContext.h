#pragma once
// What one load of a content folder shares between the rules of its data files: the files
// given, the report, the content built so far and which files loaded. Each data file's
// rules live in a file of their own (AudioRules.cpp, MapsRules.cpp, ...) as one function
// `Load<File>(LoadContext&)` that opens its file, checks it and moves its record into `set`.
// A file may check references only into the files loaded before it.

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "content/data/ContentFields.h"
#include "content/data/ContentLoader.h"

namespace grimward {

class LoadContext {
 public:
  LoadContext(const ContentFiles& files, ContentCache* cache) : files_(files), cache_(cache) {}

  ContentReport report;
  ContentSet set;

  // Parses one file into its record; false when it is missing, malformed or of the wrong
  // schema (its problems are in the report either way).
  template <class F>
  bool Open(const std::string& name, json_read::FileReader& r, F& file);
  bool Loaded(const char* name) const { return loaded_.count(name) > 0; }
  // For a check of one file against the others loaded before: counts a file as loaded.
  void MarkLoaded(const std::string& name) { loaded_.insert(name); }

  // Reference checks; skipped when the referenced file itself failed to load, so one broken
  // file does not bury the report in follow-on problems.
  void Clip(json_read::FileReader& r, const json_read::Path& path, const std::string& id,
            bool required = true);
  const RigData* Rig(json_read::FileReader& r, const json_read::Path& path, const std::string& id,
                     std::optional<RigKind> kind);
  const TemplateData* Template(json_read::FileReader& r, const json_read::Path& path,
                               const std::string& id, std::optional<TemplateKind> kind);

 private:
  template <class F>
  bool Read(const std::string& name, const std::string& bytes, json_read::FileReader& r, F& file);

  const ContentFiles& files_;
  ContentCache* cache_;
  std::set<std::string, std::less<>> loaded_;
};

// The rules of each data file, one function per file, run in load order by the loader.
void LoadAudio(LoadContext& c);
void LoadAnimations(LoadContext& c);
void LoadTemplates(LoadContext& c);
void LoadPools(LoadContext& c);
void LoadItems(LoadContext& c);
void LoadGuns(LoadContext& c);
void LoadHeroes(LoadContext& c);
void LoadDragons(LoadContext& c);
void LoadEyes(LoadContext& c);
void LoadEnemies(LoadContext& c);
void LoadBosses(LoadContext& c);
void LoadMaps(LoadContext& c);
void LoadScene(LoadContext& c);
void LoadTutorial(LoadContext& c);
void LoadProps(LoadContext& c);
void LoadEffects(LoadContext& c);

// One data file: its name, its rules, and a swap of the member of the content its rules fill.
struct DataFile {
  const char* name;
  void (*load)(LoadContext&);
  void (*swapOwn)(ContentSet& a, ContentSet& b);
};
// Every data file, in load order.
std::span<const DataFile> DataFiles();
// Every file's rules in load order, then the checks across files.
void LoadEveryFile(LoadContext& c);

// A number as problems print it ("%g").
std::string Num(double v);
inline json_read::Path Idx(const json_read::Path& base, std::size_t i) { return base.Index(i); }

template <class F>
bool LoadContext::Open(const std::string& name, json_read::FileReader& r, F& file) {
  auto it = files_.find(name);
  if (it == files_.end()) {
    r.Error("/", "missing file");
    return false;
  }
  if (!cache_) return Read(name, it->second, r, file);
  auto& problems = report.problems;
  auto& versions = cache_->entries[name];
  auto hit = std::find_if(versions.begin(), versions.end(),
                          [&](const ContentCache::Entry& e) { return e.bytes == it->second; });
  if (hit == versions.end()) {
    ContentCache::Entry entry;
    const std::size_t before = problems.size();
    entry.opened = Read(name, it->second, r, file);
    entry.bytes = it->second;
    if (entry.opened) entry.record = file;
    entry.problems.assign(problems.begin() + static_cast<std::ptrdiff_t>(before), problems.end());
    if (versions.size() >= ContentCache::kVersionsPerFile) versions.pop_back();
    versions.insert(versions.begin(), std::move(entry));
    return versions.front().opened;
  }
  std::rotate(versions.begin(), hit, hit + 1);
  const ContentCache::Entry& entry = versions.front();
  problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
  if (!entry.opened) return false;
  file = std::any_cast<const F&>(entry.record);
  loaded_.insert(name);
  return true;
}

template <class F>
bool LoadContext::Read(const std::string& name, const std::string& bytes, json_read::FileReader& r,
                       F& file) {
  auto doc = json_read::ParseDocument(r, bytes);
  if (!doc) return false;
  bool ok = ReadValue(r, *doc, "", file);
  std::string want = "grimward/" + name.substr(0, name.find('.')) + "@1";
  if (doc->is_object() && doc->contains("schema") && file.schema != want) {
    r.Error("/schema", "expected \"" + want + "\"");
    ok = false;
  }
  (void)ok;
  loaded_.insert(name);
  return true;
}

}  // namespace grimward
