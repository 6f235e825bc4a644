// The shipped content folder: it loads with no error, and everything the game can do is
// reached by some map.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/BuiltInContent.h"
#include "tests/content/ContentFixture.h"

namespace {
using namespace content_test;
using namespace grimward;

// Checks the shipped content in two ways. The ShippedContent tests work inside the test process:
// they call the loaders or read the built-in bytes, then check table sizes, index order, coverage
// and single values. The ValidateCommand tests run the built program on a private copy of the
// folder, which Break can spoil after SetUp has written it, and judge the exit code and the
// captured output. The last test changes an environment variable of the whole process and has to
// put it back.
TEST(ShippedContent, LoadsWithNoError) {
  ContentLoad load = LoadContentDir(ShippedDir());
  // This check does not stop the test, so the problems are listed even when no content came back;
  // the next one does stop it, before the null pointer is used.
  EXPECT_EQ(load.report.errors(), 0) << Listing(load.report);
  ASSERT_NE(load.content, nullptr);
  const ContentSet& c = *load.content;
  EXPECT_EQ(c.maps.maps.size(), 8u);
  EXPECT_EQ(c.heroes.heroes.size(), 4u);
  EXPECT_EQ(c.guns.guns.size(), 5u);
  EXPECT_EQ(c.enemies.size(), 9u);
  // Index = type value: the table is indexed by TypeEnemy.
  for (int t = 0; t < EnumCount<TypeEnemy>(); ++t)
    EXPECT_EQ(c.enemies[static_cast<std::size_t>(t)].type, static_cast<TypeEnemy>(t));
  // The maps' turn counts, and each total is the sum of its counts.
  std::vector<std::size_t> turns;
  for (const auto& m : c.maps.maps) {
    turns.push_back(m.turns.size());
    for (const auto& t : m.turns) {
      int sum = 0;
      for (const auto& g : t.groups) sum += g.count;
      EXPECT_EQ(t.totalEnemy, sum) << m.id;
    }
    EXPECT_TRUE(m.turns.back().boss.has_value()) << m.id << ": the last turn is a boss turn";
  }
  // Compared as one vector in map order, so swapping the 3-turn first map with the 6-turn last one
  // fails just as a changed count does.
  EXPECT_EQ(turns, (std::vector<std::size_t>{3, 4, 4, 5, 5, 5, 5, 6}));
}

TEST(ShippedContent, TheDiskFolderAndTheSameBytesInMemoryLoadAlike) {
  ContentLoad disk = LoadContentDir(ShippedDir());
  ContentLoad memory = LoadContent(ShippedFiles());
  // Only the two reports are compared, message for message, not the loaded values.
  EXPECT_EQ(disk.report.Text(), memory.report.Text());
}

// The scene built without a folder uses the data compiled into the program: the very bytes of
// every shipped file, through the same loader.
TEST(ShippedContent, TheProgramCarriesEveryShippedFileByteForByte) {
  const ContentFiles& built = BuiltInContentFiles();
  // Equal sizes, together with each name being found below, rule out an extra built-in file as
  // well as an absent one.
  ASSERT_EQ(built.size(), ContentFileNames().size());
  for (const std::string& name : ContentFileNames()) {
    // Stops before at(), which throws on a key that is not there.
    ASSERT_TRUE(built.count(name)) << name;
    EXPECT_EQ(built.at(name), ShippedFiles().at(name)) << name;
  }
  ASSERT_NE(BuiltInContent(), nullptr);
  EXPECT_EQ(BuiltInContent()->maps.maps.size(), 8u);
}

TEST(ShippedContent, EveryEnemyTypeAndMotionLawIsMetInSomeMap) {
  ContentLoad load = LoadContent(ShippedFiles());
  ASSERT_NE(load.content, nullptr) << Listing(load.report);
  const ContentSet& c = *load.content;
  std::set<TypeEnemy> types;
  std::set<TypeBLMove> laws;
  // A set of bool holds at most two values, so a size of 2 at the end proves that both kinds were
  // met.
  std::set<bool> standing;
  for (const auto& m : c.maps.maps)
    for (const auto& t : m.turns)
      for (const auto& g : t.groups) {
        types.insert(g.type);
        // Laws are gathered through the enemies that maps really place; a law used only by an
        // enemy left out of every group does not count.
        laws.insert(c.Enemy(g.type)->motion);
        standing.insert(!c.Enemy(g.type)->canMove);
      }
  // Walks the enum rather than the table, so a newly added type fails here until some map places
  // it.
  for (int t = 0; t < EnumCount<TypeEnemy>(); ++t)
    EXPECT_TRUE(types.count(static_cast<TypeEnemy>(t)))
        << EnumName(static_cast<TypeEnemy>(t)) << " is in no map";
  for (int l = 0; l < EnumCount<TypeBLMove>(); ++l)
    EXPECT_TRUE(laws.count(static_cast<TypeBLMove>(l)))
        << EnumName(static_cast<TypeBLMove>(l)) << " is used by no enemy in a map";
  EXPECT_EQ(standing.size(), 2u) << "both walking and standing enemies are met";
}

TEST(ShippedContent, MasterLinesRaiseEachStatOnceWithADearHeadShot) {
  grimward::ContentLoad load = grimward::LoadContent(ShippedFiles());
  ASSERT_NE(load.content, nullptr) << Listing(load.report);
  const auto& lines = load.content->master.lines;
  ASSERT_EQ(lines.size(), 8u);
  // Stat equal to index over eight lines means that the values 0 to 7 each occur once and in
  // order, which is what lets the checks below pick a line by its index.
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(static_cast<std::size_t>(lines[i].stat), i);
  EXPECT_GE(lines[7].basePrice, 100);
  EXPECT_LE(lines[7].maxLevel, 10);
  // Covers warnings from the whole load, not just those about the master's lines.
  EXPECT_EQ(load.report.warnings(), 0) << Listing(load.report);
}

TEST(ShippedContent, StationsStandWhereTheLayoutPutsThem) {
  grimward::ContentLoad load = grimward::LoadContent(ShippedFiles());
  ASSERT_NE(load.content, nullptr) << Listing(load.report);
  const auto& s = load.content->stations;
  using grimward::StationId;
  EXPECT_EQ(s.Of(StationId::master).position, (engine::Vec3{-10, 0, 16}));
  // The loader warns that a level of 1 reads as locked, so 2 is the lowest positive level without
  // that warning.
  EXPECT_EQ(s.Of(StationId::dragon).levelUnlock, 2);
  EXPECT_EQ(s.Of(StationId::eye).levelUnlock, 2);
  EXPECT_EQ(s.Of(StationId::merchant).checkUnlock, grimward::StationCheck::never);
}

TEST(ShippedContent, HeroesAndGunsCoverWhatTheGameIndexes) {
  ContentLoad load = LoadContent(ShippedFiles());
  ASSERT_NE(load.content, nullptr) << Listing(load.report);
  const ContentSet& c = *load.content;
  EXPECT_GE(c.heroes.heroes.size(), 4u);
  // Goes by enum value, so adding a typeGun without a gun record for it fails here.
  for (int g = 0; g < EnumCount<typeGun>(); ++g)
    EXPECT_NE(c.guns.Find(static_cast<typeGun>(g)), nullptr) << EnumName(static_cast<typeGun>(g));
  // Every gun's bullet gets past the search radius, and every effect hides itself.
  for (const auto& g : c.guns.guns) {
    const TemplateData* b = c.Template(g.bullet);
    ASSERT_NE(b, nullptr);
    // Must hold before the lifetime is read on the next line.
    ASSERT_TRUE(b->selfHide);
    // Lifetime times speed is the distance flown before the bullet hides: 1.5 s at speed 20 gives
    // exactly 30 and passes, while 1 s at 20 does not.
    EXPECT_GE(b->selfHide->time * g.speed, 30.0f) << g.bullet;
    for (const auto& id : {g.flash, g.hit, g.extra}) {
      // A gun may leave an effect unnamed; there is then no template to look up.
      if (id.empty()) continue;
      EXPECT_TRUE(c.Template(id)->selfHide) << id;
    }
  }
}

// The program's front door to the same loader.
class ValidateCommand : public ::testing::Test {
 protected:
  std::filesystem::path dir_;
  void SetUp() override {
    const std::string exe = GRIMWARD_BINARY_DIR "/app/grimward";
    ASSERT_TRUE(std::filesystem::exists(exe)) << "build the grimward program";
    // The process id and the test's name make the folder unique, so tests running side by side do
    // not overwrite or delete each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("grimward-content-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // Each stream closes at the end of its statement, so the files are complete before the program
    // reads them.
    for (const auto& [name, bytes] : ShippedFiles())
      std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Exit code and output of the program.
  std::pair<int, std::string> Run(const std::string& args) {
    // The capture file sits in the test's own folder: each run overwrites it, and TearDown removes
    // it with the rest.
    std::string out = (dir_ / "out.txt").string();
    std::string cmd =
        std::string(GRIMWARD_PROGRAM_RUNNER " " GRIMWARD_BINARY_DIR "/app/grimward ") + args +
        " >" + out + " 2>&1";
    // std::system returns a wait status, not an exit code, so it is unpacked below. A command that
    // did not exit normally yields -1, which matches neither 0 nor 1.
    int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, text};
  }
  // Empties the groups of the first map's second turn. The edit is made on a copy, so ShippedFiles
  // stays intact, and only maps.json is rewritten in the folder.
  void Break() {
    ContentFiles files = ShippedFiles();
    Apply(files, {"maps.json", "/maps/0/turns/1/groups", "[]"});
    std::ofstream(dir_ / "maps.json", std::ios::binary) << files["maps.json"];
  }
};

// The same folder is validated before and after Break, so the changed exit code can only come from
// that one edit.
TEST_F(ValidateCommand, ExitsZeroOnAGoodFolderAndOneOnABadOne) {
  auto [rc, out] = Run("validate-assets " + dir_.string());
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("0 errors"), std::string::npos) << out;
  Break();
  std::tie(rc, out) = Run("validate-assets " + dir_.string());
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find("error: maps.json:/maps/0/turns/1/groups: needs >= 1 group (turn never "
                     "clears)"),
            std::string::npos)
      << out;
}

TEST_F(ValidateCommand, TheProgramDoesNotStartOnBadContent) {
  Break();
  auto [rc, out] = Run("--headless --frames 2 --save " + (dir_ / "save.db").string() +
                       " --content " + dir_.string());
  // Any non-zero code will do here; the path and the absent headless line show why the program
  // ended.
  EXPECT_NE(rc, 0) << out;
  EXPECT_NE(out.find("maps.json:/maps/0/turns/1/groups"), std::string::npos) << out;
  EXPECT_EQ(out.find("headless:"), std::string::npos) << "the run must not start\n" << out;
}

TEST_F(ValidateCommand, AMissingFolderIsAnError) {
  // The parent folder exists but this child is never created. The exit code is the same 1 as for
  // bad content, so the message has to tell the two apart.
  auto [rc, out] = Run("validate-assets " + (dir_ / "nowhere").string());
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find("not a folder"), std::string::npos) << out;
}

}  // namespace

namespace {
TEST(ShippedContent, TheAssetsFolderCanBeRedirected) {
  const char* old = std::getenv("GRIMWARD_ASSETS");
  // Copied at once, because changing the variable may invalidate the pointer getenv returned.
  std::string saved = old ? old : "";
  ::setenv("GRIMWARD_ASSETS", "/somewhere/else", 1);
  // A failed EXPECT lets the test go on, so the variable is still restored at the end.
  EXPECT_EQ(grimward::ShippedAssetsDir(), "/somewhere/else");
  ::unsetenv("GRIMWARD_ASSETS");
  // From the build tree, the source tree's assets.
  EXPECT_TRUE(
      std::filesystem::equivalent(grimward::ShippedAssetsDir(), content_test::ShippedDir()));
  // When nothing was set before, the unset above has already restored that state.
  if (old) ::setenv("GRIMWARD_ASSETS", saved.c_str(), 1);
}
}  // namespace
