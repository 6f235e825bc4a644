/*
 * Keeps the dev server's orders in one SQLite table, reached through a single connection. Open has
 * to succeed first, since the other methods use its handle and the table it creates. Create, Find,
 * SetStatus and Clear each hold the same mutex for their whole run, so the reference counter and
 * the connection serve one caller at a time. An order goes in through Create, which returns its
 * reference, and that reference is the key for Find and SetStatus.
 */
#include "OrderBook.h"

bool OrderBook::Open(const std::string& path, std::string& why) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // The handle may exist even after a failed open; the destructor closes it in that case too.
    why = "cannot open the order database " + path;
    return false;
  }
  const char* schema =
      "CREATE TABLE IF NOT EXISTS orders (ref TEXT PRIMARY KEY, server TEXT, channel TEXT,"
      " app_order_id TEXT, amount TEXT, currency TEXT, charge_id INTEGER, status INTEGER,"
      " user_id TEXT);"
      // One pay-center order per app order id, checked by the database itself.
      "CREATE UNIQUE INDEX IF NOT EXISTS payc_app_order ON orders (app_order_id)"
      " WHERE server = 'payc'";
  char* err = nullptr;
  if (sqlite3_exec(db_, schema, nullptr, nullptr, &err) != SQLITE_OK) {
    why = err ? err : "schema failed";
    sqlite3_free(err);
    return false;
  }
  return true;
}

void OrderBook::Clear() {
  std::lock_guard lock(mutex_);
  sqlite3_exec(db_, "DELETE FROM orders", nullptr, nullptr, nullptr);
  // The counter restarts together with the emptied table, under one lock, so a reused number
  // cannot meet an old row.
  next_ = 100001;
}

OrderBook::~OrderBook() {
  if (db_) sqlite3_close(db_);
}

std::optional<std::string> OrderBook::Create(DevOrder o, const std::string& prefix) {
  std::lock_guard lock(mutex_);
  // The number is used up even when the insert fails: if 100001 is refused, the next try gets
  // 100002.
  o.ref = prefix + std::to_string(next_++);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db_, "INSERT INTO orders VALUES (?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, o.ref.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, o.server.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 3, o.channel.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 4, o.appOrderId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 5, o.amount.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 6, o.currency.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 7, o.chargeId);
  sqlite3_bind_int(st, 8, o.status);
  sqlite3_bind_text(st, 9, o.userId.c_str(), -1, SQLITE_TRANSIENT);
  // A broken uniqueness rule shows up here as a result other than SQLITE_DONE, and the caller gets
  // nullopt.
  bool done = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (!done) return std::nullopt;
  return o.ref;
}

std::optional<DevOrder> OrderBook::Find(const std::string& ref) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db_,
                     "SELECT ref, server, channel, app_order_id, amount, currency, charge_id,"
                     " status, user_id FROM orders WHERE ref = ?",
                     -1, &st, nullptr);
  sqlite3_bind_text(st, 1, ref.c_str(), -1, SQLITE_TRANSIENT);
  std::optional<DevOrder> out;
  if (sqlite3_step(st) == SQLITE_ROW) {
    auto text = [&](int i) {
      auto* p = sqlite3_column_text(st, i);
      // A NULL column comes back as a null pointer and becomes an empty string. The copy is needed
      // because SQLite's text pointer dies with the statement.
      return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
    };
    out = DevOrder{text(0),
                   text(1),
                   text(2),
                   text(3),
                   text(4),
                   text(5),
                   sqlite3_column_int(st, 6),
                   sqlite3_column_int(st, 7),
                   text(8)};
  }
  sqlite3_finalize(st);
  return out;
}

bool OrderBook::SetStatus(const std::string& ref, int status) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db_, "UPDATE orders SET status = ? WHERE ref = ?", -1, &st, nullptr);
  sqlite3_bind_int(st, 1, status);
  sqlite3_bind_text(st, 2, ref.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(st);
  sqlite3_finalize(st);
  // Counts the rows matched by the update, so setting the status an order already has still
  // returns true, while an unknown ref gives false. It is read under the lock because the count
  // belongs to the connection, and another write would replace it.
  return sqlite3_changes(db_) > 0;
}
