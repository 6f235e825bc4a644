// The kill -9 check compares a reopened save with the last line of the save log, so a line
// must reach the log whole: a kill between its parts would leave a line naming a save that
// never was (the digest, the slow part, is at its end).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SaveDump.h"
#include "app/SaveLog.h"
#include "engine/codec/Crypto.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"

namespace {

TEST(SaveLog, EachWriteOfTheSaveIsOneWholeLineWithTheDigestOfTheDump) {
  engine::MemorySettingsStore store;
  store.SetInt(KeySave::Gold, 1515);
  store.SetInt(KeySave::Exp, 15);
  store.SetString(KeySave::DataItemBuy, R"([{"idItem":3},{"idItem":4}])");
  store.SetString(KeySave::DataItemUsed, R"([{"idItem":9}])");
  const std::string digest = engine::codec::Sha1Hex(grimward::DumpText(store) + "\n");
  for (bool done : {false, true}) {
    std::vector<std::string> pieces;
    grimward::LogSave(store, done, [&](std::string_view s) { pieces.emplace_back(s); });
    ASSERT_EQ(pieces.size(), 1u) << "the line went out in parts";
    EXPECT_EQ(pieces[0], std::string(done ? "save: done" : "save: begin") +
                             " Gold=1515 Gem=0 Exp=15 LevelPlayer=0 turnEnemy=0 pieces=2 worn=1"
                             " keys=4 sha1=" +
                             digest + "\n");
  }
}

}  // namespace
