// Replays every committed fuzz input (the seeds under fuzz/corpus and the inputs that once
// broke something, under tests/corpus) through the same target the fuzzer runs. A broken rule
// or a sanitizer report stops the binary, naming the file in the last line printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/data/ContentLoader.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
}  // namespace fuzz

namespace {
namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(std::string_view target) {
  std::vector<fs::path> files;
  for (const char* root :
       {GRIMWARD_SOURCE_DIR "/fuzz/corpus/", GRIMWARD_SOURCE_DIR "/tests/corpus/"}) {
    fs::path dir = fs::path(root) / target;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Corpus : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(Corpus, EveryCommittedInputPasses) {
  const auto files = InputsOf(GetParam().name);
  ASSERT_FALSE(files.empty()) << "no seeds for " << GetParam().name;
  for (const auto& f : files) {
    std::fprintf(stderr, "%s\n", f.string().c_str());
    const std::string bytes = Read(f);
    EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0)
        << f;
  }
}

TEST(Corpus, EveryCorpusFolderNamesATarget) {
  for (const char* root :
       {GRIMWARD_SOURCE_DIR "/fuzz/corpus", GRIMWARD_SOURCE_DIR "/tests/corpus"}) {
    if (!fs::is_directory(root)) continue;
    for (const auto& e : fs::directory_iterator(root))
      EXPECT_NE(fuzz::FindTarget(e.path().filename().string()), nullptr) << e.path();
  }
}

// The data-file target's first byte picks the file an input replaces, by its place in the load
// order: a seed named after each data file, picking that file, follows a new file or a new order;
// so does every other seed named "<file stem>.<anything>" (the small seeds of the large files).
TEST(Corpus, EveryDataFileHasASeedThatReplacesIt) {
  const auto& names = grimward::ContentFileNames();
  const fs::path dir = GRIMWARD_SOURCE_DIR "/fuzz/corpus/data_files";
  auto picks = [&](const fs::path& seed, std::size_t i) {
    const std::string bytes = Read(seed);
    ASSERT_GT(bytes.size(), 1u) << seed;
    const auto pick = static_cast<std::uint8_t>(bytes[0]);
    EXPECT_EQ(pick & 0x80, 0) << seed << " leaves its file out";
    EXPECT_EQ((pick & 0x7f) % names.size(), i)
        << seed << " replaces " << names[(pick & 0x7f) % names.size()];
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(fs::is_regular_file(dir / names[i])) << names[i];
    picks(dir / names[i], i);
    const std::string stem = names[i].substr(0, names[i].find('.') + 1);
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string seed = e.path().filename().string();
      if (seed != names[i] && seed.rfind(stem, 0) == 0) picks(e.path(), i);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, Corpus,
                         ::testing::ValuesIn(fuzz::AllTargets().begin(), fuzz::AllTargets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
