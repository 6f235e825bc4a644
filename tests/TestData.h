#pragma once
// The tests' own content: the files of tests/data/ that hold the numbers rule tests read
// (health, damage, prices, maps, layout) over the shipped folder's other files. A retune of assets/
// moves no rule test; only the ShippedContent suite and the pinned report read the shipped numbers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "content/data/ContentLoader.h"

namespace test_data {

inline std::string OwnDir() { return GRIMWARD_SOURCE_DIR "/tests/data"; }
inline std::string ShippedDir() { return GRIMWARD_SOURCE_DIR "/assets"; }

// Every data file the loader reads, from the first of the folders that has it.
inline grimward::ContentFiles ReadFiles(std::initializer_list<std::string> dirs) {
  grimward::ContentFiles f;
  for (const auto& name : grimward::ContentFileNames())
    for (const auto& dir : dirs)
      if (std::ifstream in(dir + "/" + name, std::ios::binary); in) {
        std::stringstream ss;
        ss << in.rdbuf();
        f[name] = ss.str();
        break;
      }
  return f;
}

// The tests' own copy of a file where there is one, else the shipped.
inline const grimward::ContentFiles& Files() {
  static const grimward::ContentFiles files = ReadFiles({OwnDir(), ShippedDir()});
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
