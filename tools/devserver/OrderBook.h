#pragma once
// The dev server's orders, in SQLite (in memory unless a file is given). Card numbers and
// CVCs are never stored.

#include <mutex>
#include <optional>
#include <string>

#include <sqlite3.h>

struct DevOrder {
  std::string ref;     // order_id (game server) or order_no (pay center)
  std::string server;  // "gs" or "payc"
  std::string channel;
  std::string appOrderId;
  std::string amount;
  std::string currency;
  int chargeId = 0;
  int status = 0;      // 0 created, 1 paying, 3 paid
  std::string userId;  // the pay center's app_user_id; queries from anyone else find nothing
};

class OrderBook {
 public:
  bool Open(const std::string& path, std::string& why);
  ~OrderBook();
  // A fresh reference with the prefix; nullopt when a pay-center order with the same app
  // order id exists already.
  std::optional<std::string> Create(DevOrder order, const std::string& prefix);
  std::optional<DevOrder> Find(const std::string& ref);
  bool SetStatus(const std::string& ref, int status);
  // Forgets every order and numbers the next one as the first again: a fresh book without
  // opening the database anew.
  void Clear();

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  long long next_ = 100001;
};
