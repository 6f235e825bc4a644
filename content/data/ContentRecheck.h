#pragma once
// A content folder loaded once, then checked again with one file replaced or left out: that
// file's own rules against the others as loaded (its references into the files before it)
// and, when the file is one they read, the checks across files. What the files after it say
// about it is not asked; a full LoadContent asks that. For fuzzing, where a full load per
// input costs too much.

#include <string>
#include <vector>

#include "content/data/ContentLoader.h"

namespace grimward {

class ContentRecheck {
 public:
  explicit ContentRecheck(ContentFiles files);

  // The report of the whole folder as given.
  const ContentReport& whole() const { return whole_; }
  // The problems of the folder with file `name` holding `bytes` (nullptr: left out): those
  // a full load of that folder reports for `name`, plus those of the checks across files
  // (under animations.json) when they read `name`.
  // The folder is as given again afterwards. A name that is not a data file is an error.
  ContentReport Check(const std::string& name, const std::string* bytes);

 private:
  ContentFiles files_;
  ContentSet set_;
  std::vector<std::string> loaded_;
  ContentReport whole_;
};

}  // namespace grimward
