#pragma once
// The settings store kept in one SQLite database file (WAL, synchronous=NORMAL).
//
// Everything is loaded when the store is opened; Save() writes only the keys changed since
// the last successful Save() (and a delete-all) in one transaction, so a killed process
// leaves either the old or the new state on disk.
//
// A file that is not a readable settings database (garbage, corrupt pages, another
// program's database, another schema) is never deleted: it is moved aside, with its -wal,
// -shm and -journal files, to "<path>.corrupt-YYYYMMDD-HHMMSS" (UTC; "-2", "-3"... when that name
// is taken), and the store starts empty on a fresh file. When the file can be read but not opened
// for writing (read-only folder, full disk, locked by another writer), its values are loaded and
// every Save() tries to open it again; the same when no file can be created. When an existing file
// cannot be read at all, or an unreadable one cannot be moved aside, the store runs from memory for
// the session and never touches the file. Each case is logged as an error.

#include <string>

#include "engine/services/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore : public MemorySettingsStore {
 public:
  // Opens (creating the file and its parent folders when missing) and loads the store.
  explicit SqliteSettingsStore(std::string path);
  // Closes the database. Values set and not saved are dropped, as in a crash: the app
  // saves on pause and quit.
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  const std::string& path() const { return path_; }
  // True while a database connection is open for writing.
  bool onDisk() const { return db_ != nullptr; }
  // True when the file could not be read and this session never writes it.
  bool memoryOnly() const { return mode_ == Mode::MemoryOnly; }
  // Where an unreadable file was moved at open; empty when nothing was moved.
  const std::string& movedAsidePath() const { return movedAside_; }

  // How an attempt to open or read the file ended.
  enum class OpenResult { Ok, Unreadable, Unavailable };

 protected:
  bool Persist(const std::set<std::string, std::less<>>& changed, bool deletedAll) override;

 private:
  enum class Mode { Disk, Retry, MemoryOnly };

  void OpenAtStart();
  // Opens read-write, checks or creates the schema, loads every row when load is set, sets
  // the pragmas and prepares the statements.
  OpenResult OpenReadWrite(bool load, std::string& why);
  // Checks the file through a read-only connection and loads every row.
  OpenResult LoadReadOnly(std::string& why);
  bool MoveAside(std::string& why);
  // Moves an unreadable file aside and logs it; false (running from memory) when it cannot.
  bool MoveAsideOrStop(const std::string& why);
  bool WriteChanges(const std::set<std::string, std::less<>>& changed, bool deletedAll,
                    std::string& why);
  void Close();

  std::string path_;
  std::string movedAside_;
  Mode mode_ = Mode::Retry;
  bool saveFailing_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace engine
