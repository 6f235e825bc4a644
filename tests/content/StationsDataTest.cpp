// stations.json: each rule broken once in the tests' folder gives its message at its path.
#include <gtest/gtest.h>

#include "tests/content/ContentFixture.h"

namespace {
using namespace content_test;

// Breaks the stations data one way at a time and checks what the loader says about it. Each row
// holds its edits, the full expected message, path included, and whether that message is an error.
// The rows do not affect one another, so a new rule needs only a new row.
TEST(StationsData, EveryRuleNamesItsPath) {
  struct Case {
    std::vector<Edit> edits;
    const char* message;
    // False expects a problem that is reported without being an error, as for the wheel placed
    // outside the plaza.
    bool error;
  };
  const Case cases[] = {
      {{{"stations.json", "/stations/merchant/checkUnlock", "\"startAndLevelUp\""}},
       "stations.json:/stations/merchant/checkUnlock: the merchant is open from the start",
       true},
      {{{"stations.json", "/stations/gift/position", "[-10,0,19]"}},
       "stations.json:/stations/gift/position: its trigger overlaps the master station's",
       true},
      {{{"stations.json", "/stations/wheel/triggerRadius", "0"}},
       "stations.json:/stations/wheel/triggerRadius: must be > 0",
       true},
      {{{"stations.json", "/stations/eye/levelUnlock", "-1"}},
       "stations.json:/stations/eye/levelUnlock: must be >= 0",
       true},
      {{{"stations.json", "/stations/dragon", ""}},
       "stations.json:/stations/dragon: missing",
       true},
      {{{"stations.json", "/stations/tower", "{}"}},
       "stations.json:/stations/tower: unknown key",
       true},
      {{{"stations.json", "/stations/eye/checkUnlock", "\"sometimes\""}},
       "stations.json:/stations/eye/checkUnlock: unknown name \"sometimes\"",
       true},
      {{{"stations.json", "/stations/dragon/levelUnlock", "1"}},
       "stations.json:/stations/dragon/levelUnlock: 1 reads as locked",
       false},
      {{{"stations.json", "/stations/wheel/position", "[16,0,40]"}},
       "stations.json:/stations/wheel/position: outside the home plaza",
       false},
  };
  for (const Case& c : cases) {
    // Taken afresh for each row; edits kept from an earlier row would add their own problems to
    // this one's report.
    grimward::ContentFiles files = Files();
    for (const auto& e : c.edits) Apply(files, e);
    ExpectProblem(grimward::LoadContent(files), c.message, c.error);
  }
}

}  // namespace
