// What any data file must be before its rules are read: strict UTF-8 JSON with its schema,
// known members only, typed values. And the loader survives any bytes at all.
#include <gtest/gtest.h>

#include <random>

#include "tests/content/ContentFixture.h"

namespace {
using namespace content_test;
using grimward::ContentFiles;
using grimward::LoadContent;

// The text is owned as a std::string because many cases are computed or very large, while the
// other members only point at string literals.
struct TextCase {
  const char* name;
  const char* file;
  std::string text;     // the whole file
  const char* message;  // fragment of "file:/path: reason"
};

// Changes only the first occurrence of from. If from is not there, the expectation fails and the
// text comes back unchanged, so a rewording of the shared data cannot quietly turn a damage case
// into a test of intact text.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(StrictJson, MalformedFilesAreReportedAtTheirRoot) {
  const std::string heroes = Files().at("heroes.json");
  // Bytes FF and FE never occur in UTF-8, and ED A0 80 would encode the surrogate U+D800, which
  // UTF-8 forbids. The deep case has balanced brackets and the large one is well-formed JSON, so
  // depth and size alone are what reject them. Ranger is the second hero, hence the path /heroes/1
  // for its duplicate name, while a duplicate at the top is reported at the root.
  const TextCase cases[] = {
      {"InvalidUtf8", "heroes.json", Replace(heroes, "Warden", "W\xff\xfe"),
       "heroes.json:/: not valid JSON"},
      {"Utf8Surrogate", "heroes.json", Replace(heroes, "Warden", "W\xed\xa0\x80"),
       "heroes.json:/: not valid JSON"},
      {"TrailingComma", "heroes.json", Replace(heroes, "\"maxLevel\": 10,", "\"maxLevel\": 10,,"),
       "heroes.json:/: not valid JSON"},
      {"CommentsAreNotJson", "heroes.json", "// heroes\n" + heroes,
       "heroes.json:/: not valid JSON"},
      {"TrailingGarbage", "heroes.json", heroes + "x", "heroes.json:/: not valid JSON"},
      {"Empty", "heroes.json", "", "heroes.json:/: not valid JSON"},
      {"DuplicateKey", "heroes.json",
       Replace(heroes, "\"name\": \"Ranger\",", "\"name\": \"Ranger\", \"name\": \"Rogue\","),
       "heroes.json:/heroes/1: duplicate key \"name\""},
      {"DuplicateTopKey", "heroes.json",
       Replace(heroes, "\"schema\"", "\"schema\": \"x\", \"schema\""),
       "heroes.json:/: duplicate key \"schema\""},
      {"RootIsAList", "heroes.json", "[]", "heroes.json:/: expected an object, found array"},
      {"NoSchema", "heroes.json", Replace(heroes, "\"schema\"", "\"_schema\""),
       "heroes.json:/schema: missing"},
      {"WrongSchema", "heroes.json", Replace(heroes, "grimward/heroes@1", "grimward/heroes@2"),
       "heroes.json:/schema: expected \"grimward/heroes@1\""},
      {"OtherFilesSchema", "heroes.json", Replace(heroes, "grimward/heroes@1", "grimward/guns@1"),
       "heroes.json:/schema: expected \"grimward/heroes@1\""},
      {"DeepNesting", "heroes.json", std::string(100000, '[') + std::string(100000, ']'),
       "heroes.json:/: nested deeper than"},
      {"TooLarge", "heroes.json",
       Replace(heroes, "\"Warden\"",
               "\"" + std::string(grimward::kMaxContentFileBytes, 'a') + "\""),
       "heroes.json:/: file too large"},
  };
  for (const auto& c : cases) {
    // Each case damages a fresh copy of the set, so no fault carries over into the next one.
    ContentFiles files = Files();
    files[c.file] = c.text;
    auto load = LoadContent(files);
    EXPECT_TRUE(load.report.Mentions(c.message))
        << c.name << ": expected \"" << c.message << "\" in\n"
        << Listing(load.report);
    // The message alone would not show that the load was refused; an error must also withhold the
    // content.
    EXPECT_EQ(load.content, nullptr) << c.name;
  }
}

TEST(StrictJson, TheParsersReasonIsGiven) {
  const std::string heroes = Files().at("heroes.json");
  // Both texts end in the same doubled comma. The second also puts a null member before it, and
  // the parser's reason must still come through.
  for (const std::string& text :
       {Replace(heroes, "\"unlocked\": true,", "\"unlocked\": true,,"),
        Replace(heroes, "\"unlocked\": true,", "\"_n\": null, \"unlocked\": true,,")}) {
    ContentFiles files = Files();
    files["heroes.json"] = text;
    auto load = LoadContent(files);
    EXPECT_TRUE(load.report.Mentions("heroes.json:/: not valid JSON: ")) << Listing(load.report);
    // This wording comes after the loader's own prefix, so the position and cause the parser found
    // are not lost.
    EXPECT_TRUE(load.report.Mentions("syntax error")) << Listing(load.report);
  }
}

TEST(StrictJson, AFileOfExactlyTheLimitIsRead) {
  ContentFiles files = Files();
  std::string& text = files["heroes.json"];
  // Trailing spaces are legal JSON whitespace, so padding changes the size and nothing else. This
  // relies on the shared file being shorter than the limit, since resize would otherwise cut it.
  text.resize(grimward::kMaxContentFileBytes, ' ');
  auto load = LoadContent(files);
  EXPECT_TRUE(load.report.ok()) << Listing(load.report);
  // One byte more crosses the limit, which is therefore inclusive. The variable refers to the
  // entry inside files, so the next load sees the longer text.
  text += ' ';
  EXPECT_TRUE(LoadContent(files).report.Mentions("heroes.json:/: file too large"));
}

TEST(StrictJson, EveryFileMustBePresent) {
  // The names come from the loader's own list, so a file added to that list is covered here
  // without an edit.
  for (const auto& name : grimward::ContentFileNames()) {
    ContentFiles files = Files();
    files.erase(name);
    auto load = LoadContent(files);
    EXPECT_TRUE(load.report.Mentions(name + ":/: missing file")) << Listing(load.report);
    EXPECT_EQ(load.content, nullptr);
  }
}

TEST(StrictJson, MembersAndValuesAreTyped) {
  // An edit names a file, a JSON pointer into it and the new value as JSON text. That is why
  // string values carry escaped quotes.
  struct Case {
    const char* name;
    Edit edit;
    const char* message;
  };
  // The integers lie just outside 32 bits: 3000000000 is over 2147483647 and -3000000000 is under
  // -2147483648. 1e300 fits a double but is far over the float maximum of about 3.4e38. A vector
  // of the wrong length is reported at the vector, a wrong element at its own index. In a JSON
  // pointer ~1 stands for a slash, so the last key is "a/b" and the report prints it escaped
  // again.
  const Case cases[] = {
      {"UnknownKey",
       {"heroes.json", "/heroes/0/colour", "\"red\""},
       "heroes.json:/heroes/0/colour: unknown key"},
      {"MisspelledKey",
       {"scene.json", "/joystick/snapBack", "true"},
       "scene.json:/joystick/snapBack: unknown key"},
      {"UnknownTopKey", {"pools.json", "/extra", "1"}, "pools.json:/extra: unknown key"},
      {"StringForInteger",
       {"heroes.json", "/heroes/0/gemUnlock", "\"400\""},
       "heroes.json:/heroes/0/gemUnlock: expected an integer, found string"},
      {"FractionForInteger",
       {"heroes.json", "/heroes/0/gemUnlock", "1.5"},
       "heroes.json:/heroes/0/gemUnlock: expected an integer, found 1.5"},
      {"IntegerPastInt32",
       {"heroes.json", "/heroes/0/gemUnlock", "3000000000"},
       "heroes.json:/heroes/0/gemUnlock: integer out of range"},
      {"IntegerBelowInt32",
       {"heroes.json", "/heroes/0/base/Health", "-3000000000"},
       "heroes.json:/heroes/0/base/Health: integer out of range"},
      {"HugeNumber",
       {"guns.json", "/default/speed", "1e300"},
       "guns.json:/default/speed: number out of range"},
      {"NumberForBool",
       {"heroes.json", "/heroes/0/unlocked", "1"},
       "heroes.json:/heroes/0/unlocked: expected true or false, found number"},
      {"NumberForString",
       {"heroes.json", "/heroes/0/name", "7"},
       "heroes.json:/heroes/0/name: expected a string, found number"},
      {"NumberForEnum",
       {"guns.json", "/guns/0/type", "4"},
       "guns.json:/guns/0/type: expected a name, found number"},
      {"EnumByWrongCase",
       {"guns.json", "/guns/0/type", "\"hand\""},
       "guns.json:/guns/0/type: unknown name \"hand\" (one of: Electric, Heal, Boom, Spread, "
       "Hand)"},
      {"ShortVector",
       {"heroes.json", "/heroes/0/gunMount", "[1,2]"},
       "heroes.json:/heroes/0/gunMount: expected [x,y,z]"},
      {"VectorOfStrings",
       {"heroes.json", "/heroes/0/gunMount", "[1,\"2\",3]"},
       "heroes.json:/heroes/0/gunMount/1: expected a number, found string"},
      {"ColourOutOfRange",
       {"templates.json", "/templates/flash_hand/visual/0/color", "[2,0,0,1]"},
       "templates.json:/templates/flash_hand/visual/0/color: colour components must be in 0..1"},
      {"ObjectForList",
       {"maps.json", "/maps/0/turns", "{}"},
       "maps.json:/maps/0/turns: expected a list, found object"},
      {"ListForObject",
       {"scene.json", "/drone", "[]"},
       "scene.json:/drone: expected an object, found array"},
      {"KeyWithSlash",
       {"heroes.json", "/heroes/0/a~1b", "1"},
       "heroes.json:/heroes/0/a~1b: unknown key"},
  };
  for (const auto& c : cases) {
    auto load = LoadEdited({c.edit});
    EXPECT_TRUE(load.report.Mentions(c.message))
        << c.name << ": expected \"" << c.message << "\" in\n"
        << Listing(load.report);
    EXPECT_EQ(load.content, nullptr) << c.name;
  }
}

TEST(StrictJson, CommentKeysAreIgnoredAnywhere) {
  // The keys sit inside a hero, at the root of a file and among the named rigs. The values would
  // be faults if they were read.
  auto load = LoadEdited({{"heroes.json", "/heroes/0/_note", "\"the starter\""},
                          {"heroes.json", "/_", "{\"any\":[1,2]}"},
                          {"animations.json", "/rigs/_draft", "{\"kind\":\"nope\"}"}});
  EXPECT_EQ(load.report.errors(), 0) << Listing(load.report);
  ASSERT_NE(load.content, nullptr);
  // Ignoring the key also means that it must not turn up as a rig called "_draft".
  EXPECT_EQ(load.content->rigs.count("_draft"), 0u);
}

TEST(StrictJson, AllProblemsOfAllFilesComeAtOnce) {
  // Five faults in four files, two of them in the same file, so stopping at the first fault of a
  // file or at the first bad file would lose some.
  auto load = LoadEdited({{"heroes.json", "/heroes/1/gemUnlock", "0"},
                          {"heroes.json", "/heroes/2/maxLevel", "0"},
                          {"maps.json", "/maps/3/turns/0/groups", "[]"},
                          {"scene.json", "/petPoints", "[]"},
                          {"guns.json", "/guns/0/speed", "\"fast\""}});
  for (const char* m :
       {"heroes.json:/heroes/1/gemUnlock", "heroes.json:/heroes/2/maxLevel",
        "maps.json:/maps/3/turns/0/groups", "scene.json:/petPoints", "guns.json:/guns/0/speed"})
    EXPECT_TRUE(load.report.Mentions(m)) << m << "\n" << Listing(load.report);
  // A lower bound, because one fault may give rise to more than one problem.
  EXPECT_GE(load.report.errors(), 5);
}

TEST(StrictJson, ABrokenFileDoesNotBuryTheReportInFollowOnProblems) {
  ContentFiles files = Files();
  // A lone brace cannot be parsed, so nothing in these three files can be looked up. Units name
  // their models, rigs and sounds from them, and those names must not be reported as unknown.
  files["templates.json"] = "{";
  files["animations.json"] = "{";
  files["audio.json"] = "{";
  auto load = LoadContent(files);
  EXPECT_TRUE(load.report.Mentions("templates.json:/: not valid JSON")) << Listing(load.report);
  // Problems that are not errors may name any file; each error has to belong to one of the three
  // broken files.
  for (const auto& p : load.report.problems)
    EXPECT_TRUE(!p.error() || p.file == "templates.json" || p.file == "animations.json" ||
                p.file == "audio.json")
        << "follow-on problem: " << p.Text();
}

// Random damage to the tests' files: whatever comes back, the loader returns a report and
// content only when the report has no error.
TEST(StrictJson, DamagedBytesNeverCrashTheLoader) {
  // The fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 rng(7);
  const auto names = grimward::ContentFileNames();
  for (int round = 0; round < 40; ++round) {
    ContentFiles files = Files();
    std::string& text = files[names[rng() % names.size()]];
    int damage = 1 + static_cast<int>(rng() % 4);
    // One to four changes are made. The loop stops once the text is empty, because the modulo
    // below would then divide by zero.
    for (int d = 0; d < damage && !text.empty(); ++d) {
      std::size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0:
          text[at] = static_cast<char>(rng());
          break;
        case 1:
          // Erasing past the end is cut short by std::string, so the count needs no check.
          text.erase(at, 1 + rng() % 8);
          break;
        case 2:
          // substr returns a copy, so inserting a piece of the text into itself does not read from
          // the string while it changes.
          text.insert(at, text.substr(rng() % text.size(), 1 + rng() % 16));
          break;
        default:
          // A cut at 0 leaves an empty file, which ends the loop and is loaded as it is.
          text.resize(at);
      }
    }
    auto load = LoadContent(files);
    // Some damage leaves the file valid, for example a changed letter in a name, so a round need
    // not fail. What must hold both ways is that content exists exactly when the report is ok.
    EXPECT_EQ(load.content != nullptr, load.report.ok()) << Listing(load.report);
  }
}

}  // namespace
