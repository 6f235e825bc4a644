#pragma once
// The ledger of payments in flight, saved under "PendingOrders": every order is written
// before its payment page or query starts and marked credited in the same save that stores
// the credited pack, so a paid order is credited exactly once across retries, repeated
// answers, "paying" before "paid", failed queries and a restart of the game. Open orders are
// asked about again at start, on resume and on a timer with a capped back-off: a pay-center
// order by its query, a game-server order by sending its commit again (the server answers a
// repeated commit as it did the first time, and the credited mark makes a second success
// credit nothing). No order that may still be paid is dropped for the answers it got: only
// one listed more than 30 days ago leaves the open list, told to the player with its
// reference and the support contact, and kept as "expired".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/common/StoreInstanceBase.h"
#include "store/messages/Commodity.h"

namespace NetWorkPayC {
struct QueryOrderResponse;
}
namespace NetWork {
struct ChargeWebviewCommitResponse_Data;
}

struct PendingOrder {
  std::string ref;         // the pay center's order_no, or the game server's order_id
  std::string path;        // "PayC" or "BS"
  std::string channel;     // "paypal", "cash_app" or "credit_card"
  std::string appOrderId;  // the app's own order id (pay-center path)
  std::string currency;
  std::string state;  // "launched", "credited" or "expired"
  int queries = 0;    // answers that left the order open
  NetWork::Commodity commodity;
  long long launchedAt = 0;  // Unix seconds when it was listed (0: listed before this was kept)

  template <class V>
  void Fields(V& v) {
    v("ref", ref);
    v("path", path);
    v("channel", channel);
    v("appOrderId", appOrderId);
    v("currency", currency);
    v("state", state);
    v("queries", queries);
    v("commodity", commodity);
    v("launchedAt", launchedAt);
  }
};

struct PendingOrderList {
  std::vector<PendingOrder> Items;
  template <class V>
  void Fields(V& v) {
    v("Items", Items);
  }
};

class OrderLedger : public StoreInstanceBase<OrderLedger> {
 public:
  static constexpr const char* kKey = "PendingOrders";
  static constexpr const char* kPayC = "PayC";
  static constexpr const char* kBS = "BS";
  // Seconds before the first automatic query of a new order, and the cap of the back-off.
  static constexpr float kFirstQuery = 30;
  static constexpr float kMaxBackoff = 300;
  // An open order listed longer ago than this is given up on (told to the player).
  static constexpr long long kExpireAfterSeconds = 30LL * 24 * 3600;
  // Credited orders kept to recognise late repeats of their answer.
  static constexpr std::size_t kKeepCredited = 64;
  // A query whose every retry failed in transport reaches no callback; after this many
  // seconds it counts as lost and the order is asked again.
  static inline float lostQueryAfter = 400;

  enum class Outcome {
    Credited,         // this answer credited the pack
    AlreadyCredited,  // paid, and credited before: nothing more
    Open,             // not paid yet (or not checkable): stays listed
    Failed,           // the server says it failed for good: dropped
    Refused,          // no such open order, or the answer is not this order's
  };

  // Lists an order before its page or query starts; false when it could not be saved.
  bool Open(PendingOrder order);
  // A pay-center query answer for ref.
  Outcome SettlePayC(const std::string& ref, const NetWorkPayC::QueryOrderResponse& answer);
  // A game-server commit answer for ref (code is the envelope's result code).
  Outcome SettleBS(const std::string& ref, int code,
                   const NetWork::ChargeWebviewCommitResponse_Data& data);

  std::vector<PendingOrder> Orders() const;
  int OpenCount() const;
  // Asks about every open order that has nothing out (start and resume do this): a pay-center
  // query, or the game-server commit sent again. Orders past kExpireAfterSeconds are expired.
  void QueryOpenOrders();
  // The text told to the player about an expired order.
  static std::string ExpiredNotice(const PendingOrder& order, const std::string& supportEmail);
  // Sends the pay-center query for ref and settles its answer here; done hears the outcome
  // and the answer. payStatus < 0 sends no "pay_status". While it is out, the ledger sends
  // no query of its own for ref.
  void Ask(const std::string& ref, const std::string& waitName, int payStatus,
           std::function<void(Outcome, const NetWorkPayC::QueryOrderResponse&)> done);
  // Whether a query for ref is out.
  bool Asking(const std::string& ref) const;

 protected:
  void OnInstanceAwake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  PendingOrderList Load() const;
  void Write(const PendingOrderList& list, bool save);
  Outcome Credit(const std::string& ref);
  Outcome Drop(const std::string& ref, const char* why);
  void StillOpen(const std::string& ref);
  void Query(const std::string& ref);
  void Commit(const std::string& ref);
  // After sending: a query whose every retry failed in transport reaches no callback.
  void WatchLost(const std::string& ref, int serial);
  void ExpireOld();
  long long Now() const;
  void ForgetTimers(const std::string& ref);

  struct Timer {
    std::string ref;
    float due = 0;
  };
  std::vector<Timer> timers_;
  // Queries out, by a serial of their own, with their order.
  std::map<int, std::string> asking_;
  int serial_ = 0;
  // Back from the background: the open orders are asked on the next frame, after the
  // screens have sent their own queries on the same return.
  bool resumed_ = false;
};
