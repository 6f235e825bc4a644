// A map's report line says how the fight ended: won, lost by death, or cut off by the
// autoplay's time limit, which is neither.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"

namespace {

TEST(MapReport, ResultTellsAWinALossAndATimeOutApart) {
  struct Case {
    bool won, timedOut;
    const char* json;
    const char* text;
  } cases[] = {
      {true, false, "\"result\":\"won\"", "map 4: won,"},
      {false, false, "\"result\":\"lost\"", "map 4: lost,"},
      {false, true, "\"result\":\"timeout\"", "map 4: timeout,"},
  };
  for (const Case& c : cases) {
    grimward::MapReport r;
    r.map = 4;
    r.won = c.won;
    r.timedOut = c.timedOut;
    const std::string json = grimward::ReportJson(r), text = grimward::ReportText(r);
    EXPECT_NE(json.find(c.json), std::string::npos) << json;
    EXPECT_EQ(json.find("\"map\":4,"), 1u) << json;  // the result right after the map
    EXPECT_EQ(json.find("\"result\""), 9u) << json;
    EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
  }
}

}  // namespace
