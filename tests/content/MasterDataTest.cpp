// master_upgrades.json: each rule broken once in the tests' folder gives its message at its path.
#include <gtest/gtest.h>

#include "tests/content/ContentFixture.h"

namespace {
using namespace content_test;

// Each row edits a fresh set of files, loads it and looks for one message.
TEST(MasterData, EveryRuleNamesItsPath) {
  // An edit names a file, a path in it and the new value as JSON text, which is why strings bring
  // their own quotes. The message may be just a piece of the full one, and error is the severity
  // expected with it.
  struct Case {
    std::vector<Edit> edits;
    const char* message;
    bool error;
  };
  const char* f = "master_upgrades.json";
  // Where one edit leads to two messages, it has a row for each. The -1 row tests the lower end of
  // the level's range.
  const Case cases[] = {
      {{{f, "/lines/2/id", "5"}}, "master_upgrades.json:/lines/2/id: must equal its index 2", true},
      {{{f, "/lines/0/levelDefault", "101"}},
       "/lines/0/levelDefault: must be in 0..maxLevel",
       true},
      {{{f, "/lines/0/levelDefault", "-1"}}, "/lines/0/levelDefault: must be in 0..maxLevel", true},
      {{{f, "/lines/1/basePrice", "0"}}, "/lines/1/basePrice: must be > 0", true},
      {{{f, "/lines/1/step", "0"}}, "/lines/1/step: must be > 0", true},
      {{{f, "/lines/1/currency", "\"Soul\""}}, "/lines/1/currency: unknown name \"Soul\"", true},
      {{{f, "/lines/1/stat", "\"Luck\""}}, "/lines/1/stat: unknown name \"Luck\"", true},
      {{{f, "/lines/4/stat", "\"Damage\""}}, "/lines/4/stat: a second Damage line", false},
      {{{f, "/lines/0/basePrice", "20000000"}}, "/lines/0/basePrice: the price at maxLevel", false},
      // Without the CritDamage line the Warden (crit damage 0 of its own) deals 0 on a crit.
      {{{f, "/lines/3/stat", "\"Resistance\""}}, "/lines: no CritDamage line", false},
      {{{f, "/lines/3/stat", "\"Resistance\""}}, "can have a crit damage of 0 %", false},
      {{{f, "/lines/3/levelDefault", "0"}, {"items.json", "/items/6/stats/CritDamage", "-250"}},
       "can have a crit damage of -50 %",
       false},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so that edits do not pile up and one broken rule cannot hide
    // another.
    grimward::ContentFiles files = Files();
    for (const auto& e : c.edits) Apply(files, e);
    ExpectProblem(grimward::LoadContent(files), c.message, c.error);
  }
}

}  // namespace
