/*
 * Loads a whole folder once, then checks a changed version of a single file against that result
 * without loading the others again. The constructor keeps the files, the names that loaded, the
 * report and the content. Check borrows the files and content, and puts both back before it
 * returns, so calls on one object must not overlap.
 */
#include "content/data/ContentRecheck.h"

#include <algorithm>

#include "content/data/CurveRules.h"
#include "content/data/LoadContext.h"

namespace grimward {

ContentRecheck::ContentRecheck(ContentFiles files) : files_(std::move(files)) {
  LoadContext c(files_, nullptr);
  LoadEveryFile(c);
  for (const DataFile& f : DataFiles())
    if (c.Loaded(f.name)) loaded_.emplace_back(f.name);
  whole_ = std::move(c.report);
  set_ = std::move(c.set);
}

ContentReport ContentRecheck::Check(const std::string& name, const std::string* bytes) {
  const auto files = DataFiles();
  const auto row =
      std::find_if(files.begin(), files.end(), [&](const DataFile& f) { return name == f.name; });
  if (row == files.end()) {
    ContentReport out;
    out.problems.push_back({ContentProblem::Severity::Error, name, "/", "not a data file"});
    return out;
  }
  // Taking the node out keeps the folder's bytes without a copy. With null bytes the name stays
  // absent, so the file is checked as missing.
  auto shipped = files_.extract(name);
  if (bytes) files_[name] = *bytes;
  LoadContext c(files_, nullptr);
  // Stands in for loading the other files, whose content is already in set_.
  for (const std::string& other : loaded_)
    if (other != name) c.MarkLoaded(other);
  // The file's member starts empty, as in a full load; the folder's own is put back after.
  ContentSet aside;
  row->swapOwn(set_, aside);
  c.set = std::move(set_);
  row->load(c);
  if (CurveChecksRead(name)) CheckRigCurves(c);
  set_ = std::move(c.set);
  // The second swap restores the folder's member and leaves the newly read one in aside, to be
  // dropped.
  row->swapOwn(set_, aside);
  // Must come before the insert, which would not replace an existing key.
  files_.erase(name);
  if (shipped) files_.insert(std::move(shipped));
  return std::move(c.report);
}

}  // namespace grimward
