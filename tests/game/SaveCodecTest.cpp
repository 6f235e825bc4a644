/*
 * Pins down the JSON text of saved records and lists, and how loading reacts to missing, damaged
 * or empty data. The first tests call the encoder and decoder directly, including a table of
 * partial and reordered records. The later ones go through the load-or-create helpers on an
 * in-memory store, mostly by looping over a table of loaders that return the loaded value as text,
 * so that different types share the same checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/progression/MissionRecords.h"

namespace {

// The comparison is on exact text, so renaming or reordering a member, or changing an enum value,
// fails here: the mission type is written as the number 7, not as a name.
TEST(SaveCodec, RecordsAndListsEncodeByteForByte) {
  EXPECT_EQ(engine::codec::Encode(InforRewardLogin{}), R"({"numDay":0,"isReward":false})");
  EXPECT_EQ(JsonHelper::ToJson(std::vector<DailyMission>{}), R"({"Items":[]})");
  std::vector<DailyMission> one{GetNewMission(typeMission::OpenLuckyBox, 1, 10)};
  one[0].isClaimed = true;
  EXPECT_EQ(JsonHelper::ToJson(one),
            R"({"Items":[{"missName":"Open LuckyBox 1 time.","numProcess":0,"numTarget":1,)"
            R"("numGemBonues":10,"typeMissions":7,"isClaimed":true}]})");
}

TEST(SaveCodec, DefaultMissionsRoundTripInOrder) {
  auto missions = CreateDailyMissions();
  ASSERT_EQ(missions.size(), 8u);
  std::vector<std::string> names;
  for (auto& m : missions) names.push_back(m.missName);
  EXPECT_EQ(names, (std::vector<std::string>{"Kill 100 Enemy.", "Kill 1 Boss.", "Get 5 equipment.",
                                             "Enter the spin 5 time.", "Upgrade BulletBot 1 time.",
                                             "Upgrade LaserBot 1 time.", "Upgrade Player 1 time.",
                                             "Open LuckyBox 1 time."}));
  std::vector<DailyMission> back;
  std::string error;
  ASSERT_TRUE(JsonHelper::TryFromJson(JsonHelper::ToJson(missions), back, error)) << error;
  EXPECT_EQ(back, missions);
  // A type outside the known missions yields an empty name rather than a failure.
  EXPECT_EQ(GetNewMission(static_cast<typeMission>(42), 3, 1).missName, "");
}

struct DecodeCase {
  const char* text;
  InforRewardLogin expected;
};

class RecordDecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(RecordDecodeTable, FillsByNameKeepsDefaultsIgnoresUnknown) {
  // Decoding fills an already built record, which is why a member absent from the text keeps its
  // default: {"numDay":3} leaves isReward false.
  InforRewardLogin r;
  std::string error;
  ASSERT_TRUE(engine::codec::Decode(GetParam().text, r, error)) << error;
  EXPECT_EQ(r, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDecodeTable,
    ::testing::Values(DecodeCase{R"({"numDay":4,"isReward":true})", {4, true}},
                      DecodeCase{R"({"isReward":true,"numDay":4})", {4, true}},
                      DecodeCase{R"({"numDay":3})", {3, false}}, DecodeCase{R"({})", {0, false}},
                      DecodeCase{R"({"numDay":2,"extra":[1,2],"isReward":false})", {2, false}}));

// Every JSON loader of the spine, by key, sentinel and a check that its defaults were rebuilt.
struct Loader {
  const char* key;
  // Re-encoding the loaded value gives both loaders one signature and lets the result be compared
  // directly with the text in the store.
  std::string (*load)(engine::SettingsStore&);
};

std::string LoadMissions(engine::SettingsStore& s) {
  return JsonHelper::ToJson(saved::LoadOrCreateList<DailyMission>(
      s, KeySave::DataIMissions, saved::kNoData, CreateDailyMissions));
}
std::string LoadLogin(engine::SettingsStore& s) {
  return engine::codec::Encode(saved::LoadOrCreateRecord<InforRewardLogin>(
      s, KeySave::inforRewardLogin, saved::kNoData, [] { return InforRewardLogin{}; }));
}
const Loader kLoaders[] = {{KeySave::DataIMissions, LoadMissions},
                           {KeySave::inforRewardLogin, LoadLogin}};

// The first entry fails as JSON; most others parse but have the wrong shape. The second is
// rejected for the mission list too, since it has no Items member.
const char* kBadTexts[] = {
    "{not json",                               // not JSON at all
    R"({"numDay":"three","isReward":false})",  // wrong member type
    R"({"Items":[{"numProcess":"x"}]})",       // wrong type inside a list
    R"([{"numDay":1}])",                       // a list where a record belongs
    R"({"Items":{"numDay":1}})",               // a record where the list belongs
    R"("nodata2")",                            // a bare string
    "",                                        // empty text
};

TEST(SavedJson, AbsentKeyIsCreatedStoredAndSaved) {
  for (const auto& l : kLoaders) {
    engine::MemorySettingsStore s;
    std::string loaded = l.load(s);
    EXPECT_EQ(s.GetString(l.key), loaded) << l.key;
    // Creating the defaults must also save them, exactly once, not just set them in the store.
    EXPECT_EQ(s.saveCount(), 1) << l.key;
    // The sentinel stored as text reads like a missing key.
    s.SetString(l.key, "nodata");
    EXPECT_EQ(l.load(s), loaded) << l.key;
  }
}

TEST(SavedJson, UndecodableTextIsKeptAsideLoggedAndReplacedByDefaults) {
  for (const auto& l : kLoaders) {
    engine::MemorySettingsStore fresh;
    // A load from an empty store supplies the expected defaults, so the test needs no copy of
    // them.
    const std::string defaults = l.load(fresh);
    // The login record ignores unknown members, so the two texts holding only Items decode to its
    // defaults and would leave no corrupt copy. It is therefore tried with five of the seven
    // texts, the mission list with all seven.
    for (const char* bad : kBadTexts) {
      // A text that happens to decode as this key's shape is not corrupt for it.
      if (std::string(l.key) == KeySave::inforRewardLogin &&
          std::string(bad).find("Items") != std::string::npos)
        continue;
      engine::MemorySettingsStore s;
      s.SetString(l.key, bad);
      auto sink = std::make_shared<engine::CaptureSink>();
      engine::Log().AddSink(sink);
      std::string loaded = l.load(s);
      engine::Log().RemoveSink(sink);
      EXPECT_EQ(loaded, defaults) << l.key << " <- " << bad;
      EXPECT_EQ(s.GetString(l.key), defaults) << l.key << " <- " << bad;
      // The fallback text tells a copy that was never written from one that was, so the bad text
      // must be kept unchanged under the suffixed key.
      EXPECT_EQ(s.GetString(std::string(l.key) + ".corrupt", "<none>"), bad) << l.key;
      EXPECT_TRUE(sink->Contains(l.key)) << l.key << " <- " << bad;
    }
  }
}

TEST(SavedJson, EmptyListReadsBackEmptyNotMissing) {
  engine::MemorySettingsStore s;
  s.SetString(KeySave::DataIMissions, R"({"Items":[]})");
  auto list = saved::LoadOrCreateList<DailyMission>(s, KeySave::DataIMissions, saved::kNoData,
                                                    CreateDailyMissions);
  EXPECT_TRUE(list.empty());
  // A list that decodes is returned as it is, with no save; treating empty as missing would bring
  // the eight default missions back.
  EXPECT_EQ(s.saveCount(), 0);
}

TEST(SavedJson, SaturatingAddStaysInRange) {
  // The true sum, 2147484000, is 353 above the largest int and is clamped to it.
  EXPECT_EQ(saved::SaturatingAdd(2147483000, 1000), 2147483647);
  // The lower limit is written as a subtraction because 2147483648 does not fit an int, so
  // negating that literal would give a wider type.
  EXPECT_EQ(saved::SaturatingAdd(-2147483000, -1000), -2147483647 - 1);
  EXPECT_EQ(saved::SaturatingAdd(5, -3), 2);
}

}  // namespace
