#pragma once
// The one loader of the design data: reads every data file of a content folder, checks
// each rule, and reports every problem at once as "file:/json/path: reason". Errors stop
// the scene from being built; warnings are logged and the content is still used.
//
// The loader never throws and never crashes on any input: malformed text, wrong types,
// huge or deeply nested documents, missing files all become problems in the report.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/data/ContentData.h"

namespace grimward {

struct ContentProblem {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  std::string file;  // relative to the content folder
  std::string path;  // JSON pointer into the file ("/" is the whole document)
  std::string reason;
  // "file:/json/path: reason"
  std::string Text() const;
  bool error() const { return severity == Severity::Error; }
};

struct ContentReport {
  std::vector<ContentProblem> problems;
  int errors() const;
  int warnings() const;
  bool ok() const { return errors() == 0; }
  // One line per problem, errors as "error: ..." and warnings as "warning: ...".
  std::string Text() const;
  // True when some problem's text contains the fragment (for tests and tools).
  bool Mentions(std::string_view fragment) const;
};

// A content folder held in memory: relative path ("maps.json") -> file bytes.
using ContentFiles = std::map<std::string, std::string>;

struct ContentLoad {
  ContentReport report;
  // Set only when the report has no error.
  std::shared_ptr<const ContentSet> content;
};

// The data files the loader reads, in load order.
const std::vector<std::string>& ContentFileNames();

// What loads read from each file, so that a later load given the same bytes skips parsing
// and reading that file again: a folder reloaded after one file was edited (or fuzzed) costs
// only that file and the checks across files. Used by one load at a time.
struct ContentCache {
  struct Entry {
    std::string bytes;
    bool opened = false;  // parsed and read; the record is then held below
    std::any record;
    std::vector<ContentProblem> problems;  // those of parsing and reading the file alone
  };
  // The newest versions of each file first, so that going back to the previous version (an
  // undone edit, the shipped file after a fuzzed one) is found too.
  static constexpr std::size_t kVersionsPerFile = 2;
  std::map<std::string, std::vector<Entry>, std::less<>> entries;
};

// Loads and checks a folder held in memory. Entry point for tools and fuzzing. With a cache,
// files whose bytes it holds are not parsed again, and it keeps what this load read.
ContentLoad LoadContent(const ContentFiles& files, ContentCache* cache = nullptr);
// Reads the data files of a folder on disk and loads them like LoadContent.
ContentLoad LoadContentDir(const std::string& dir);

// The shipped assets folder: $GRIMWARD_ASSETS when set, else the folder installed beside
// the program (../share/grimward/assets), else the source tree's assets/ of this build.
std::string ShippedAssetsDir();

// The largest data file the loader accepts, in bytes.
inline constexpr std::size_t kMaxContentFileBytes = 4u << 20;

}  // namespace grimward
