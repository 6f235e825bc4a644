/*
 * Checks the SQLite settings store against real files in a fresh temporary folder per test. Values
 * are set in memory, reach the file with a save, and are judged by opening another store on the
 * same path or through a raw connection beside it. Braces bound the store lifetimes, so that one
 * closes before the next opens, as in a restart. The failure tests damage, block or lock the file
 * and expect it to be moved aside, written by a later save, or left alone. The last test drives
 * the built program through a shell.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/SqliteSettingsStore.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when this
// returns; earlier content is replaced.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A raw connection beside the store, to see what really is in the file.
struct Raw {
  // Creates the file when it is missing, which the tests use to build databases from scratch.
  explicit Raw(const fs::path& p) { sqlite3_open(p.c_str(), &db); }
  ~Raw() { sqlite3_close(db); }
  void Exec(const std::string& sql) {
    // A failed ASSERT leaves just Exec: the calling test is marked failed but goes on.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
  }
  // The first column of the first row as text ("<none>" when there is no row).
  std::string One(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The text belongs to the statement, so it was copied into out before this frees it.
    sqlite3_finalize(s);
    return out;
  }
  sqlite3* db = nullptr;
};

struct StoreFixture : ::testing::Test {
  void SetUp() override {
    char tmpl[] = "/tmp/grimward-store-XXXXXX";
    dir = mkdtemp(tmpl);
    path = dir / "save.db";
    Log().SetConsole(false);
    Log().AddSink(sink);
  }
  void TearDown() override {
    Log().RemoveSink(sink);
    Log().SetConsole(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  bool LoggedError(std::string_view needle) const {
    for (auto& l : sink->lines())
      if (l.level == LogLevel::Error && l.text.find(needle) != std::string::npos) return true;
    return false;
  }
  fs::path dir, path;
  std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
};

TEST_F(StoreFixture, SavedValuesAndTheirTypesSurviveARestart) {
  const std::string json =
      R"({"Items":[{"id":1,"name":"\u00e9p\u00e9e \"x\""}]})" + std::string(5000, 'x');
  {
    SqliteSettingsStore s(path.string());
    EXPECT_TRUE(s.onDisk());
    s.SetInt("Gold", 1234);
    s.SetInt("Min", INT32_MIN);
    s.SetString("DataNPC1", json);
    s.SetString("Looks", "42");  // a text that looks like a number stays a text
    s.SetString("Empty", "");
    ASSERT_TRUE(s.Save());
    s.SetInt("Gold", 9);  // never saved: lost like in a crash
  }
  SqliteSettingsStore s(path.string());
  EXPECT_EQ(s.GetInt("Gold"), 1234);
  EXPECT_EQ(s.GetInt("Min"), INT32_MIN);
  EXPECT_EQ(s.GetString("DataNPC1"), json);
  EXPECT_EQ(s.GetString("Looks"), "42");
  // A read with the other type gives the caller's default: the text 42 is not converted for
  // GetInt, nor the number 1234 for GetString.
  EXPECT_EQ(s.GetInt("Looks", -7), -7);
  EXPECT_EQ(s.GetString("Gold", "null"), "null");
  EXPECT_TRUE(s.HasKey("Empty"));
  EXPECT_EQ(s.Entries().size(), 5u);
  EXPECT_TRUE(sink->lines().empty());
}

TEST_F(StoreFixture, AHandEditedValueOutsideTheTypesIsIgnoredNotFatal) {
  {
    SqliteSettingsStore s(path.string());
    s.SetInt("Gold", 5);
    ASSERT_TRUE(s.Save());
  }
  {
    Raw raw(path);
    // 5000000000 is above 2147483647, the largest 32-bit value. The row must be skipped while Gold
    // beside it still loads.
    raw.Exec("INSERT INTO settings VALUES('Gem', 5000000000)");
  }
  SqliteSettingsStore s(path.string());
  EXPECT_TRUE(s.onDisk());
  EXPECT_EQ(s.movedAsidePath(), "");
  EXPECT_EQ(s.GetInt("Gold"), 5);
  EXPECT_FALSE(s.HasKey("Gem"));
  EXPECT_TRUE(sink->Contains("neither a 32-bit integer nor a text"));
}

TEST_F(StoreFixture, UnsavedValuesGoOutWithTheNextSaveOfAnyCallerOrAtPauseAndQuit) {
  {
    SqliteSettingsStore s(path.string());
    Services services;
    services.store = &s;
    World world(services, 1);
    s.SetInt("Gold", 50);  // stored without a save
    s.SetString("DataEyed", "[1]");
    ASSERT_TRUE(s.Save());  // another writer's save
    // No Save call comes after this. Gem can reach the file at the pause or the quit, Exp at the
    // quit alone.
    s.SetInt("Gem", 3);
    world.SendAppPause(true);
    world.Step(0);
    s.SetInt("Exp", 8);
    world.SendAppQuit();
    world.Step(0);
  }
  SqliteSettingsStore s(path.string());
  EXPECT_EQ(s.GetInt("Gold"), 50);
  EXPECT_EQ(s.GetString("DataEyed"), "[1]");
  EXPECT_EQ(s.GetInt("Gem"), 3);
  EXPECT_EQ(s.GetInt("Exp"), 8);
}

TEST_F(StoreFixture, SaveWritesOnlyTheChangedKeys) {
  SqliteSettingsStore s(path.string());
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  s.SetString("c", "three");
  ASSERT_TRUE(s.Save());

  Raw raw(path);
  // data_version changes on a connection when another one commits, not for its own commits. Asked
  // on raw, it shows the store's commits and leaves out the UPDATE made here.
  auto version = [&] { return raw.One("PRAGMA data_version"); };
  // Changed behind the store's back: a save that rewrote every key would undo it.
  raw.Exec("UPDATE settings SET value = 99 WHERE key = 'b'");
  const std::string before = version();
  s.SetInt("b", 2);  // unchanged value: nothing to write
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(version(), before) << "a save with nothing changed committed a transaction";

  s.SetInt("a", 10);
  s.DeleteKey("c");
  ASSERT_TRUE(s.Save());
  EXPECT_NE(version(), before);
  EXPECT_EQ(raw.One("SELECT value FROM settings WHERE key = 'a'"), "10");
  EXPECT_EQ(raw.One("SELECT value FROM settings WHERE key = 'b'"), "99");
  EXPECT_EQ(raw.One("SELECT value FROM settings WHERE key = 'c'"), "<none>");

  // Delete-all and the keys set after it go out in one save.
  s.DeleteAll();
  s.SetInt("Grimward_UserId", 12345);
  ASSERT_TRUE(s.Save());
  // group_concat joins the keys of all rows, so a bare name proves that a single row is left.
  EXPECT_EQ(raw.One("SELECT group_concat(key) FROM settings"), "Grimward_UserId");
  s.DeleteAll();
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(raw.One("SELECT count(*) FROM settings"), "0");
}

TEST_F(StoreFixture, UnreadableFilesAreMovedAsideIntactAndTheStoreStartsEmpty) {
  auto foreignDb = [](const fs::path& p, const std::string& sql) {
    {
      // The inner block closes the connection before the file is read, so the bytes compared later
      // are those of the finished file.
      Raw raw(p);
      raw.Exec(sql);
    }
    return ReadAll(p);
  };
  // A real store file cut short in the middle of its pages.
  auto truncatedStore = [](const fs::path& p) {
    {
      SqliteSettingsStore s(p.string());
      for (int i = 0; i < 40; ++i)
        s.SetString("k" + std::to_string(i), std::string(900, 'a' + i % 26));
      s.Save();
    }
    std::string bytes = ReadAll(p);
    // An SQLite file is a whole number of pages long, so half its size plus 100 bytes ends inside
    // a page: the header is intact, but later pages are gone.
    bytes.resize(bytes.size() / 2 + 100);
    WriteAll(p, bytes);
    return bytes;
  };
  // make builds the bad file and returns its bytes, against which the moved-aside copy is
  // compared; withWal puts a false log beside it that has to move along.
  struct Case {
    const char* name;
    std::function<std::string(const fs::path&)> make;
    bool withWal;
  } cases[] = {
      {"garbage bytes",
       [](const fs::path& p) {
         std::string bytes(3000, '\0');
         // The bytes start 3, 10, 17, not with the header text of an SQLite file.
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
         WriteAll(p, bytes);
         return bytes;
       },
       true},
      {"another program's database",
       [&](const fs::path& p) {
         return foreignDb(p, "CREATE TABLE settings(k, v); INSERT INTO settings VALUES(1, 2);");
       },
       false},
      {"our marks but the wrong table",
       [&](const fs::path& p) {
         return foreignDb(p,
                          "PRAGMA application_id=1196901425; PRAGMA user_version=1;"
                          "CREATE TABLE settings(key TEXT PRIMARY KEY);");
       },
       false},
      {"a newer schema version",
       [&](const fs::path& p) {
         return foreignDb(p,
                          "PRAGMA application_id=1196901425; PRAGMA user_version=2;"
                          "CREATE TABLE settings(key TEXT PRIMARY KEY, value);");
       },
       false},
      {"a truncated store", truncatedStore, false},
  };
  // Eight digits, six digits and an optional counter, which can tell apart files that would get
  // the same digits.
  const std::regex asideName(R"(save\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::set<std::string> asides;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    sink->Clear();
    // Clears the last case's database and its companions; a leftover log would otherwise sit
    // beside the next bad file.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
    const std::string content = c.make(path);
    const std::string wal = "not really a log";
    if (c.withWal) WriteAll(path.string() + "-wal", wal);
    {
      SqliteSettingsStore s(path.string());
      ASSERT_TRUE(s.onDisk());
      const fs::path aside = s.movedAsidePath();
      ASSERT_TRUE(std::regex_match(aside.filename().string(), asideName)) << aside;
      EXPECT_EQ(aside.parent_path(), path.parent_path());
      EXPECT_TRUE(asides.insert(aside.string()).second) << "two files moved to one name";
      // A plain comparison, since EXPECT_EQ would print kilobytes of binary on a mismatch.
      EXPECT_TRUE(ReadAll(aside) == content) << "moved-aside file differs";
      if (c.withWal) {
        EXPECT_EQ(ReadAll(aside.string() + "-wal"), wal);
      }
      EXPECT_TRUE(LoggedError(path.string()) && LoggedError(aside.string()));
      EXPECT_TRUE(s.Entries().empty());
      EXPECT_EQ(s.GetString("DataHeroes", "null"), "null");
      s.SetInt("Gold", 7);
      ASSERT_TRUE(s.Save());
    }
    // The replacement must be a valid store itself, so a second open finds Gold and moves nothing.
    SqliteSettingsStore again(path.string());
    EXPECT_EQ(again.movedAsidePath(), "");
    EXPECT_EQ(again.GetInt("Gold"), 7);
  }
  // Checked after the loop, so a later case that removed an earlier copy would show.
  for (auto& a : asides) EXPECT_TRUE(fs::exists(a)) << a;
}

// Writes past the file-size limit fail with EFBIG, which the store sees as a full disk;
// unlike permission bits this also holds for root.
struct DiskFull {
  DiskFull() {
    // Comes before the limit drops: by default SIGXFSZ ends the process, while with it ignored the
    // write returns an error.
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // Lowers the soft limit to one byte and leaves the hard one, so the destructor may raise it
    // again without privileges. The limit holds for the whole process.
    tiny.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~DiskFull() {
    // Goes before the signal is restored, the reverse of the constructor, so that no write can hit
    // the limit with the default action back in force.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
  rlimit old{};
  void (*oldHandler)(int) = nullptr;
};

TEST_F(StoreFixture, AFailedSaveKeepsEverythingAndTheNextSaveWritesIt) {
  {
    SqliteSettingsStore s(path.string());
    s.SetInt("Gold", 1);
    ASSERT_TRUE(s.Save());
    {
      DiskFull full;
      s.SetInt("Gold", 2);
      s.SetString("DataNPC1", std::string(20000, 'n'));
      EXPECT_FALSE(s.Save());
      // Set between two failed saves: waiting changes must pile up, not be dropped with the failed
      // attempt.
      s.SetInt("Gem", 5);
      EXPECT_FALSE(s.Save());
    }
    EXPECT_EQ(s.GetInt("Gold"), 2);
    EXPECT_EQ(s.GetInt("Gem"), 5);
    EXPECT_TRUE(LoggedError("cannot save"));
    ASSERT_TRUE(s.Save());
  }
  SqliteSettingsStore s(path.string());
  EXPECT_EQ(s.movedAsidePath(), "");
  EXPECT_EQ(s.GetInt("Gold"), 2);
  EXPECT_EQ(s.GetInt("Gem"), 5);
  EXPECT_EQ(s.GetString("DataNPC1").size(), 20000u);
}

TEST_F(StoreFixture, AFolderThatCannotHoldTheFileRunsFromMemoryUntilItCan) {
  // The parent "folder" is a file, so neither the folder nor the database can be made.
  const fs::path blocked = dir / "data";
  WriteAll(blocked, "in the way");
  const fs::path inner = blocked / "save.db";
  {
    SqliteSettingsStore s(inner.string());
    EXPECT_FALSE(s.onDisk());
    // Not on disk, yet not memory-only either: in this state a later Save tries the file again.
    EXPECT_FALSE(s.memoryOnly());
    EXPECT_TRUE(LoggedError(inner.string()));
    s.SetInt("Gold", 40);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.GetInt("Gold"), 40);

    // With the obstacle gone, Save has to create the folder and the database and write Gold, set
    // before the failed save, along with DataEyed.
    fs::remove(blocked);
    s.SetString("DataEyed", "[]");
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(s.onDisk());
  }
  SqliteSettingsStore s(inner.string());
  EXPECT_EQ(s.GetInt("Gold"), 40);
  EXPECT_EQ(s.GetString("DataEyed"), "[]");
}

// A file with our schema in rollback-journal mode, as the save tool of an older build or a
// hand edit might leave it.
void WriteRollbackStore(const fs::path& p) {
  // No journal_mode is set, so the new database keeps SQLite's default rollback journal.
  Raw raw(p);
  raw.Exec(
      "PRAGMA application_id=1196901425; PRAGMA user_version=1;"
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
      "INSERT INTO settings VALUES('Gold', 77), ('LevelPlayer', 4);");
}

TEST_F(StoreFixture, AFileLockedForWritingIsLoadedReadOnlyAndWrittenOnceFree) {
  WriteRollbackStore(path);
  Raw other(path);
  // BEGIN IMMEDIATE takes the write lock but still admits readers, so the store can load Gold as
  // 77 while its save fails.
  other.Exec("BEGIN IMMEDIATE; INSERT INTO settings VALUES('Tutorial', 5);");
  {
    SqliteSettingsStore s(path.string());
    EXPECT_FALSE(s.onDisk());
    EXPECT_EQ(s.movedAsidePath(), "");
    EXPECT_EQ(s.GetInt("Gold"), 77);  // the loaders see real progress, not a first start
    s.SetInt("Gold", 78);
    EXPECT_FALSE(s.Save());
    other.Exec("COMMIT");
    // The same store gets to write once the other transaction ends. Tutorial was committed after
    // the store loaded, so replacing the whole table from memory would lose it.
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(s.onDisk());
  }
  SqliteSettingsStore s(path.string());
  EXPECT_EQ(s.GetInt("Gold"), 78);
  EXPECT_EQ(s.GetInt("LevelPlayer"), 4);
  EXPECT_EQ(s.GetInt("Tutorial"), 5);  // the other writer's key was not clobbered
}

TEST_F(StoreFixture, AFileThatCannotBeReadAtAllIsNeverWrittenThisSession) {
  WriteRollbackStore(path);
  const std::string original = ReadAll(path);
  const fs::path wal = path.string() + "-wal";
  fs::create_directory(wal);  // the log cannot be opened, so neither can the file
  {
    SqliteSettingsStore s(path.string());
    EXPECT_TRUE(s.memoryOnly());
    EXPECT_EQ(s.movedAsidePath(), "");
    EXPECT_TRUE(LoggedError("left untouched"));
    s.SetInt("Gold", 1);  // a loader creating its defaults over what it could not read
    EXPECT_EQ(s.GetInt("Gold"), 1);
    EXPECT_FALSE(s.Save());
    // Even with the log path free again the refusal holds: the values in memory began without the
    // file's contents, and saving them would put Gold 1 over the stored 77.
    fs::remove(wal);
    EXPECT_FALSE(s.Save());
  }
  EXPECT_TRUE(ReadAll(path) == original) << "the file was changed";
  SqliteSettingsStore s(path.string());
  EXPECT_EQ(s.GetInt("Gold"), 77);
}

// Runs the built program; returns its exit code and what it printed.
std::pair<int, std::string> Grimward(const std::string& args) {
  // A shell splits this line, so paths and values with blanks need their own quotes in args.
  const std::string cmd =
      std::string(GRIMWARD_PROGRAM_RUNNER " " GRIMWARD_BINARY_DIR "/app/grimward ") + args;
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, ""};
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = pclose(p);
  // A program ended by a signal has no exit code and gives -1, as does a popen that failed.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST_F(StoreFixture, SaveToolSetAndDumpRoundTrip) {
  ASSERT_TRUE(fs::exists(GRIMWARD_BINARY_DIR "/app/grimward")) << "build the grimward program";
  const std::string save = "--save '" + path.string() + "'";
  // 1500 and -2147483648 fit 32 bits and become numbers, while 2147483648, one past the top, stays
  // a text, as do 12 with a leading blank and 0x10.
  struct Case {
    const char* key;
    const char* arg;  // as typed in a shell
    nlohmann::json expected;
  } cases[] = {
      {"Gold", "1500", 1500},
      {"Min", "-2147483648", INT32_MIN},
      {"TooBig", "2147483648", "2147483648"},
      {"Spaced", "' 12'", " 12"},
      {"Hex", "0x10", "0x10"},
      {"Empty", "''", ""},
      {"DataIMissions", R"('{"Items":[{"id":0,"n":"\u00e9"}]}')",
       R"({"Items":[{"id":0,"n":"\u00e9"}]})"},
  };
  for (auto& c : cases) {
    auto [rc, out] = Grimward(std::string("store set ") + c.key + " " + c.arg + " " + save);
    EXPECT_EQ(rc, 0) << c.key << ": " << out;
  }
  auto [rc, out] = Grimward("store dump " + save);
  ASSERT_EQ(rc, 0);
  // The false argument turns exceptions off: bad output gives a discarded value, which is no
  // object, so the next check fails and shows the text.
  nlohmann::json dumped = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(dumped.is_object()) << out;
  nlohmann::json expected = nlohmann::json::object();
  for (auto& c : cases) expected[c.key] = c.expected;
  EXPECT_EQ(dumped, expected);

  // What the game sees, with the types the save tool chose.
  SqliteSettingsStore s(path.string());
  EXPECT_EQ(s.GetInt("Gold"), 1500);
  EXPECT_EQ(s.GetInt("TooBig", -1), -1);
  EXPECT_EQ(s.GetString("TooBig"), "2147483648");

  // The program's own --save serves the command too.
  EXPECT_EQ(nlohmann::json::parse(Grimward(save + " store dump").second, nullptr, false), expected);

  // The environment names the file when no option does.
  setenv("GRIMWARD_SAVE", path.c_str(), 1);
  auto [envRc, envOut] = Grimward("store dump");
  unsetenv("GRIMWARD_SAVE");
  EXPECT_EQ(envRc, 0);
  EXPECT_EQ(nlohmann::json::parse(envOut, nullptr, false), expected);
}

}  // namespace
