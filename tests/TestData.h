#pragma once
// The tests' own content: the balance files of tests/data/ (health, damage, prices, maps,
// layout) over the shipped folder's files that only say how things look and which object a
// pool makes. A retune of assets/ moves no rule test; only the ShippedContent suite and the
// pinned report read the shipped numbers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/data/ContentLoader.h"

namespace test_data {

inline std::string OwnDir() { return GRIMWARD_SOURCE_DIR "/tests/data"; }
inline std::string ShippedDir() { return GRIMWARD_SOURCE_DIR "/assets"; }

// Every data file the loader reads: the tests' own copy where there is one, else the shipped.
inline const grimward::ContentFiles& Files() {
  static const grimward::ContentFiles files = [] {
    grimward::ContentFiles f;
    for (const auto& name : grimward::ContentFileNames()) {
      std::string path = OwnDir() + "/" + name;
      if (!std::filesystem::exists(path)) path = ShippedDir() + "/" + name;
      std::ifstream in(path, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      f[name] = ss.str();
    }
    return f;
  }();
  return files;
}

// The tests' content, checked by the game's own loader (a test data error fails loudly).
inline std::shared_ptr<const grimward::ContentSet> Content() {
  static const std::shared_ptr<const grimward::ContentSet> content = [] {
    grimward::ContentLoad load = grimward::LoadContent(Files());
    EXPECT_NE(load.content, nullptr) << "tests/data does not load:\n" << load.report.Text();
    return load.content;
  }();
  return content;
}

// Writes the tests' content as a folder, for a test that starts the program with --content.
inline void WriteFolder(const std::string& dir) {
  std::filesystem::create_directories(dir);
  for (const auto& [name, bytes] : Files())
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
}

}  // namespace test_data
