// The shipped campaign's headline figures, as grimward balance reports them for the first two
// maps on three seeds: a retune that moves the curve out of these bands fails here (the full
// 20-seed table is docs/balance/table.txt; run the command again after a retune).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/content/ContentFixture.h"

namespace {

// The JSON objects the command prints, one a line; empty when it could not run.
std::vector<nlohmann::json> Balance(const std::string& args) {
  const std::string exe = GRIMWARD_BINARY_DIR "/app/grimward";
  const std::string command = exe + " balance --content " + content_test::ShippedDir() + " " +
                              args + " --report json 2>/dev/null";
  std::vector<nlohmann::json> lines;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return lines;
  std::string text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
  if (pclose(out) != 0) return {};
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) lines.push_back(nlohmann::json::parse(text.substr(at, end - at)));
    at = end + 1;
  }
  return lines;
}

TEST(ShippedContent, TheCampaignsFirstMapsAreWonWithFightsGrowingFromAboutOneAndAHalfMinutes) {
  ASSERT_TRUE(std::filesystem::exists(GRIMWARD_BINARY_DIR "/app/grimward"))
      << "build the grimward program";
  const std::vector<nlohmann::json> report = Balance("--seeds 1-3 --maps 2 --jobs 3");
  ASSERT_EQ(report.size(), 3u) << "two maps and the footer";
  for (int m = 0; m < 2; ++m) {
    const nlohmann::json& row = report[static_cast<std::size_t>(m)];
    SCOPED_TRACE(row.dump());
    EXPECT_EQ(row["seedsReaching"], 3);
    EXPECT_EQ(row["stuck"], 0);
    EXPECT_TRUE(row["flag"].is_null());
  }
  // The first map is the easy one: won at once by all but at most one of the three seeds, in
  // about a minute and a half.
  EXPECT_GE(report[0]["winFirstTry"], 66);
  const double first = report[0]["fightSeconds"]["median"];
  const double second = report[1]["fightSeconds"]["median"];
  EXPECT_GE(first, 60);
  EXPECT_LE(first, 120);
  EXPECT_GT(second, first) << "the second map's fights last longer";
  EXPECT_LT(second, 300);
  EXPECT_EQ(report[2]["wonMap7"], 100) << "every seed won the run's last map";
}

}  // namespace
