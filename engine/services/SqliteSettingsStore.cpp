#include "engine/services/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/services/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
namespace fs = std::filesystem;

// Marks the file as ours, so another program's database is never read as settings.
constexpr int kApplicationId = 0x47574431;  // "GWD1"
// Must match the user_version in kCreateSchema by hand; unlike the application id, no
// static_assert ties the two together.
constexpr int kSchemaVersion = 1;
// How long SQLite waits for another connection's lock before it reports busy. The wait blocks the
// calling thread.
constexpr int kBusyTimeoutMs = 250;

// The value column has no declared type, so SQLite keeps each value's own storage class:
// an integer stays an integer and a text stays a text.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK(typeof(value) IN ('integer','text'))) WITHOUT ROWID;"
    "PRAGMA application_id=1196901425;"
    "PRAGMA user_version=1;"
    "COMMIT;";
static_assert(kApplicationId == 1196901425);
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff gives 11, SQLITE_CORRUPT.
bool IsUnreadable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
  std::string s = sqlite3_errstr(rc);
  // A failed open can leave no connection at all, so the general text for the code comes first and
  // the connection's own message is added only when it says more.
  if (db) {
    const char* msg = sqlite3_errmsg(db);
    if (msg && s != msg) s += std::string(": ") + msg;
  }
  return s;
}

// Runs a statement that returns one row and one column; the first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      // No row is a success with an empty text, which QueryInt() then reads as 0.
      out.clear();
      rc = SQLITE_OK;
    }
  }
  // Runs on every path; finalizing the null statement left by a failed prepare does nothing.
  sqlite3_finalize(s);
  return rc;
}

int QueryInt(sqlite3* db, const char* sql, sqlite3_int64& out) {
  std::string text;
  int rc = QueryText(db, sql, text);
  out = rc == SQLITE_OK ? std::strtoll(text.c_str(), nullptr, 10) : 0;
  return rc;
}

using Verdict = SqliteSettingsStore::OpenResult;
constexpr Verdict kOk = Verdict::Ok;
constexpr Verdict kUnreadable = Verdict::Unreadable;
constexpr Verdict kUnavailable = Verdict::Unavailable;

// Locks, permissions, a full disk and I/O errors all land in Unavailable: they say nothing about
// the contents, so they must not cause the file to be moved aside.
Verdict Classify(int rc) {
  if (rc == SQLITE_OK) return kOk;
  return IsUnreadable(rc) ? kUnreadable : kUnavailable;
}

// A statement that cannot be prepared against an intact file means the tables are not ours.
Verdict ClassifyPrepare(int rc) { return (rc & 0xff) == SQLITE_ERROR ? kUnreadable : Classify(rc); }

// Checks that db is an intact settings database without changing a byte of it; empty is
// set for a file with nothing in it yet.
Verdict CheckSchema(sqlite3* db, bool& empty, std::string& why) {
  std::string check;
  int rc = QueryText(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) {
    why = Describe(db, rc);
    return Classify(rc);
  }
  // A sound file yields the single row "ok". A damaged one yields a list of problems, of which
  // only the first is read and reported.
  if (check != "ok") {
    why = "integrity check failed: " + check;
    return kUnreadable;
  }
  sqlite3_int64 appId = 0, version = 0, objects = 0;
  rc = QueryInt(db, "PRAGMA application_id", appId);
  if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) {
    why = Describe(db, rc);
    return Classify(rc);
  }
  // A new or zero-byte file gives 0, 0, 0 and counts as empty. A database with three tables but no
  // marks gives 0, 0, 3, so it is not empty and is rejected below for its application id.
  empty = appId == 0 && version == 0 && objects == 0;
  if (!empty && (appId != kApplicationId || version != kSchemaVersion)) {
    why = fmt::format("not a settings database (application id {:#x}, schema version {})", appId,
                      version);
    return kUnreadable;
  }
  if (empty) return kOk;
  // Ours by its marks; the table must also take the statements the store runs.
  for (const char* sql : {kSelectAll, kUpsert}) {
    // Preparing only compiles the statement against the schema and runs nothing, so even the
    // upsert can be tried on a read-only connection.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) {
      why = "wrong schema: " + Describe(db, rc);
      return ClassifyPrepare(rc);
    }
  }
  return kOk;
}

// Reads every row into values. Rows that hold neither a 32-bit integer nor a text (only
// possible by editing the file by hand) are skipped with a warning.
Verdict LoadRows(sqlite3* db, const std::string& path,
                 std::map<std::string, StoreValue, std::less<>>& values, std::string& why) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &s, nullptr);
  if (rc != SQLITE_OK) {
    why = "wrong schema: " + Describe(db, rc);
    sqlite3_finalize(s);
    return ClassifyPrepare(rc);
  }
  int skipped = 0;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The byte count is asked for after the text, because fetching the text may convert the value.
    // Using the count keeps keys with embedded zero bytes whole.
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        // SQLite integers have 64 bits. 2147483647 is loaded, while 2147483648 would change its
        // value in the cast, so it is skipped.
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
          ++skipped;
        } else {
          values.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
        }
        break;
      }
      case SQLITE_TEXT: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        values.insert_or_assign(
            std::move(key),
            std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1))));
        break;
      }
      default:
        ++skipped;
    }
  }
  sqlite3_finalize(s);
  // The loop also ends on an error halfway through. The values read so far are then incomplete,
  // and both callers drop them by calling Reset() only after kOk.
  if (rc != SQLITE_DONE) {
    why = Describe(db, rc);
    return Classify(rc);
  }
  if (skipped > 0)
    Log().Warning(
        "settings store: {} rows in {} hold neither a 32-bit integer nor a text; "
        "they are ignored",
        skipped, path);
  return kOk;
}

// The persistent flag tells SQLite that the statement will be kept for a long time and reused;
// these live until Close().
int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
}

// Steps a prepared statement once and makes it ready for the next use.
int StepOnce(sqlite3_stmt* s) {
  // The result is taken before the reset. Clearing the bindings matters because WriteChanges()
  // binds pointers to strings it does not copy, and these must not stay in the statement after the
  // call.
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Looks at the link itself, so a dangling symbolic link still counts as a name in use.
bool Exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// SQLite builds the names of its write-ahead log, shared-memory index and rollback journal by
// adding these to the database path.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {
  OpenAtStart();
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

void SqliteSettingsStore::OpenAtStart() {
  std::string why;
  std::error_code ec;
  // A zero-byte file holds nothing to lose and goes straight to the read-write open. If the size
  // cannot be read, file_size() returns its largest value, so the file counts as unread.
  bool unread = Exists(path_) && fs::file_size(path_, ec) > 0;
  // An existing file is checked and loaded through a read-only connection first, so nothing
  // is changed before it is known to be ours and intact. That connection cannot replay a log
  // left by a crash; then the read-write connection reads (or rejects) the file instead.
  if (unread) {
    Verdict v = LoadReadOnly(why);
    if (v == kUnreadable && !MoveAsideOrStop(why)) return;
    // After a good load or a move aside there is nothing left to read. Only an unavailable file is
    // still unread, and then the read-write open has to load it.
    unread = v == kUnavailable;
  }
  Verdict v = OpenReadWrite(unread, why);
  if (v == kOk) {
    mode_ = Mode::Disk;
    return;
  }
  // The failed attempt may have left a connection and some statements open; they must go before
  // the file is renamed or opened again.
  Close();
  if (unread) {
    // Nothing is known about what the file holds, so writing this session's keys into it would mix
    // two states. MemoryOnly rules that out for every later save.
    if (v == kUnavailable) {
      mode_ = Mode::MemoryOnly;
      Log().Error(
          "settings store: cannot read {} ({}); running from memory this session, the "
          "file is left untouched",
          path_, why);
      return;
    }
    if (!MoveAsideOrStop(why)) return;
    // The unreadable file is out of the way now, so this creates a fresh one and has nothing to
    // load.
    if (OpenReadWrite(false, why) == kOk) {
      mode_ = Mode::Disk;
      return;
    }
    Close();
  }
  // Whatever is in memory now came from the file or is all there is, so a later save may
  // write it there.
  mode_ = Mode::Retry;
  Log().Error("settings store: cannot open {} for writing ({}); {}, every save tries again", path_,
              why, values().empty() ? "running from memory" : "loaded it read-only");
}

bool SqliteSettingsStore::MoveAsideOrStop(const std::string& why) {
  std::string moveWhy;
  if (!MoveAside(moveWhy)) {
    mode_ = Mode::MemoryOnly;
    Log().Error(
        "settings store: {} is not a readable settings database ({}) and cannot be "
        "moved aside ({}); running from memory this session, the file is left "
        "untouched",
        path_, why, moveWhy);
    return false;
  }
  // Reached only once the file has been moved; clears both values and marks, so the new file
  // starts from an empty state.
  Reset({});
  Log().Error(
      "settings store: {} is not a readable settings database ({}); moved it to {} and "
      "started with an empty store",
      path_, why, movedAside_);
  return true;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::OpenReadWrite(bool load, std::string& why) {
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = Describe(db_, rc);
    return Classify(rc);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  bool empty = false;
  if (Verdict v = CheckSchema(db_, empty, why); v != kOk) return v;
  if (load && !empty) {
    Map values;
    if (Verdict v = LoadRows(db_, path_, values, why); v != kOk) return v;
    Reset(std::move(values));
  }
  std::string journal;
#ifdef __EMSCRIPTEN__
  // A page has no shared memory: in exclusive mode the log's index lives on the heap.
  rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    why = Describe(db_, rc);
    return Classify(rc);
  }
#endif
  rc = QueryText(db_, "PRAGMA journal_mode=WAL", journal);
  if (rc != SQLITE_OK) {
    why = Describe(db_, rc);
    return Classify(rc);
  }
  if (journal != "wal") {
    why = "cannot switch to WAL (journal mode " + journal + ")";
    return kUnavailable;
  }
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    why = Describe(db_, rc);
    return Classify(rc);
  }
  if (empty) {
    rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      why = "cannot create the table: " + Describe(db_, rc);
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return Classify(rc);
    }
  }
  const struct {
    const char* sql;
    sqlite3_stmt** stmt;
  } statements[] = {
      {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},
      {"ROLLBACK", &rollback_},
      {kUpsert, &upsert_},
      {"DELETE FROM settings WHERE key = ?1", &erase_},
      {"DELETE FROM settings", &eraseAll_},
  };
  for (auto& st : statements) {
    rc = Prepare(db_, st.sql, st.stmt);
    if (rc != SQLITE_OK) {
      why = "wrong schema: " + Describe(db_, rc);
      return ClassifyPrepare(rc);
    }
  }
  return kOk;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::LoadReadOnly(std::string& why) {
  // A local connection rather than db_, because onDisk() takes a non-null db_ to mean open for
  // writing.
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Verdict v = kOk;
  if (rc != SQLITE_OK) {
    why = Describe(db, rc);
    v = Classify(rc);
  } else {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    bool empty = false;
    v = CheckSchema(db, empty, why);
    Map values;
    if (v == kOk && !empty) v = LoadRows(db, path_, values, why);
    // The store is replaced only after every row has been read, so a failed load leaves the
    // current contents as they were.
    if (v == kOk) Reset(std::move(values));
  }
  sqlite3_close_v2(db);
  return v;
}

bool SqliteSettingsStore::MoveAside(std::string& why) {
  const std::string base = path_ + ".corrupt-" + UtcStamp();
  std::string target = base;
  auto taken = [](const std::string& t) {
    if (Exists(t)) return true;
    for (const char* suffix : kCompanions)
      if (Exists(t + suffix)) return true;
    return false;
  };
  // Tries base, then base-2, base-3 and so on. A name counts as taken if only one of its companion
  // files exists, since a rename could otherwise overwrite that file.
  for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  // The logs and the index travel with the file: a stale log next to a fresh file would be
  // replayed into it.
  std::vector<const char*> moved;
  for (const char* suffix : kCompanions) {
    if (!Exists(path_ + suffix)) continue;
    fs::rename(path_ + suffix, target + suffix, ec);
    if (ec) {
      why = std::string("cannot move its ") + suffix + " file: " + ec.message();
      std::error_code back;
      // Undoes the renames made so far, companions first and then the database, so that the set is
      // together again under its old name. Errors while undoing are ignored, and the first reason
      // is the one reported.
      for (const char* m : moved) fs::rename(target + m, path_ + m, back);
      fs::rename(target, path_, back);
      return false;
    }
    moved.push_back(suffix);
  }
  // Set only when the whole set has moved, so movedAsidePath() never names a move that was undone.
  movedAside_ = target;
  return true;
}

bool SqliteSettingsStore::Persist(const std::set<std::string, std::less<>>& changed,
                                  bool deletedAll) {
  std::string why;
  bool ok = false;
  // Tested before the open, so a file that could not be read at start is not touched by any later
  // save.
  if (mode_ == Mode::MemoryOnly) {
    why = "the file could not be read at start";
  } else if (!db_ && OpenReadWrite(false, why) != kOk) {
    // Puts db_ back to null, which is what makes the next save try to open the file again.
    Close();
  } else {
    mode_ = Mode::Disk;
    ok = WriteChanges(changed, deletedAll, why);
  }
  // A delete-all counts as one change in the message: three marked keys and a delete-all are
  // reported as 4.
  if (!ok) {
    // Once per failing stretch: the game saves after nearly every change.
    if (!saveFailing_)
      Log().Error("settings store: cannot save to {} ({}); {} changes stay in memory{}", path_, why,
                  changed.size() + (deletedAll ? 1 : 0),
                  mode_ == Mode::MemoryOnly ? " for this session" : ", the next save tries again");
    saveFailing_ = true;
    return false;
  }
  if (saveFailing_) Log().Info("settings store: saved to {} again", path_);
  saveFailing_ = false;
  return true;
}

bool SqliteSettingsStore::WriteChanges(const std::set<std::string, std::less<>>& changed,
                                       bool deletedAll, std::string& why) {
  auto fail = [&](int rc) {
    why = Describe(db_, rc);
    if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
    return false;
  };
  int rc = StepOnce(begin_);
  if (rc != SQLITE_DONE) return fail(rc);
  if (deletedAll && (rc = StepOnce(eraseAll_)) != SQLITE_DONE) return fail(rc);
  const Map& all = values();
  for (const std::string& key : changed) {
    auto it = all.find(key);
    sqlite3_stmt* s = it == all.end() ? erase_ : upsert_;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != all.end()) {
      if (auto* i = std::get_if<std::int32_t>(&it->second)) {
        sqlite3_bind_int(s, 2, *i);
      } else {
        const std::string& text = std::get<std::string>(it->second);
        sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    if ((rc = StepOnce(s)) != SQLITE_DONE) return fail(rc);
  }
  if ((rc = StepOnce(commit_)) != SQLITE_DONE) return fail(rc);
#ifdef __EMSCRIPTEN__
  // The page's files live in memory; the page copies them into the browser's database.
  EM_ASM({
    if (Module.grimwardPersist) Module.grimwardPersist();
  });
#endif
  return true;
}

// Statements go before the connection, which SQLite would otherwise keep alive until the last one
// is finalized. Null handles are accepted, so this also works after a partial open or a second
// time.
void SqliteSettingsStore::Close() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace engine
