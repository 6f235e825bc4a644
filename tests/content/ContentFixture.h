#pragma once
// The tests' content folder in memory, and small edits of it: each test breaks one rule
// in an otherwise valid folder and reads the loader's message.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/data/ContentLoader.h"
#include "tests/TestData.h"

namespace content_test {

inline std::string ShippedDir() { return test_data::ShippedDir(); }

// The shipped folder's files, for the ShippedContent suite only.
inline const grimward::ContentFiles& ShippedFiles() {
  static const grimward::ContentFiles files = test_data::ReadFiles({ShippedDir()});
  return files;
}

// The tests' own folder (tests/data over the shipped looks): what rule tests edit.
inline const grimward::ContentFiles& Files() { return test_data::Files(); }

// One edit: at a JSON pointer of a file, set a value (given as JSON text) or, when the
// text is empty, remove the member.
struct Edit {
  std::string file;
  std::string pointer;
  std::string value;
};

inline void Apply(grimward::ContentFiles& files, const Edit& e) {
  auto j = nlohmann::ordered_json::parse(files.at(e.file));
  auto ptr = nlohmann::ordered_json::json_pointer(e.pointer);
  if (e.value.empty()) {
    auto& parent = j[ptr.parent_pointer()];
    if (parent.is_array())
      parent.erase(static_cast<std::size_t>(std::stoul(ptr.back())));
    else
      parent.erase(ptr.back());
  } else {
    j[ptr] = nlohmann::ordered_json::parse(e.value);
  }
  files[e.file] = j.dump(1);
}

inline grimward::ContentLoad LoadEdited(std::initializer_list<Edit> edits) {
  grimward::ContentFiles files = Files();
  for (const auto& e : edits) Apply(files, e);
  return grimward::LoadContent(files);
}

// The problems' texts, for failure messages.
inline std::string Listing(const grimward::ContentReport& r) {
  return r.problems.empty() ? "(no problems)" : r.Text();
}

// The loaded folder names the problem (a fragment of "file:/path: reason") with this severity,
// and an error stops the content while a warning does not.
inline void ExpectProblem(const grimward::ContentLoad& load, const std::string& message,
                          bool error) {
  bool found = false;
  for (const auto& p : load.report.problems)
    if (p.Text().find(message) != std::string::npos) {
      found = true;
      EXPECT_EQ(p.error(), error) << p.Text();
    }
  EXPECT_TRUE(found) << "expected \"" << message << "\" in\n" << Listing(load.report);
  EXPECT_EQ(load.content == nullptr, error) << message;
}

}  // namespace content_test
