#include "store/common/OrderLedger.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/codec/NumberChars.h"
#include "engine/codec/Record.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"
#include "store/messages/ChargeWebviewCommitRequest.h"
#include "store/messages/ChargeWebviewCommitResponse.h"
#include "store/paycenter/QueryOrderRequest.h"
#include "store/paycenter/QueryOrderResponse.h"

namespace {
// Both settle methods use this, so a game-server status is judged by the pay center's enum values
// as well.
bool FinalFailure(int status) {
  using S = NetWorkPayC::QueryOrderState;
  return status == static_cast<int>(S::PayFailed) || status == static_cast<int>(S::PayBacking) ||
         status == static_cast<int>(S::PayBacked) || status == static_cast<int>(S::PayCancel);
}

// The answer's price text against the pack's price, to the cent.
bool SameAmount(const std::string& text, double amount) {
  double v = 0;
  auto [end, ec] = engine::codec::FromChars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  return std::fabs(v - amount) < 0.005;
}

// Returns a pointer into the given list, valid only until its Items grow or shrink, or null when
// no entry has both this ref and this path.
PendingOrder* FindIn(PendingOrderList& list, const std::string& ref, const char* path) {
  for (auto& o : list.Items)
    if (o.ref == ref && o.path == path) return &o;
  return nullptr;
}
}  // namespace

void OrderLedger::OnInstanceAwake() {}

void OrderLedger::Start() { QueryOpenOrders(); }

void OrderLedger::OnApplicationPause(bool paused) {
  if (!paused) resumed_ = true;
}

void OrderLedger::Update() {
  if (resumed_) {
    resumed_ = false;
    QueryOpenOrders();
  }
  const double now = world().time().timeAsDouble();
  // Due refs are collected first and queried after the loop, because Query erases from timers_
  // itself and would invalidate the iterator.
  std::vector<std::string> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= now) {
      due.push_back(it->ref);
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& ref : due) Query(ref);
}

// Decodes a fresh copy on every call, so changes are lost unless the caller writes the list back.
// Without a store, or with nothing saved, the list is empty.
PendingOrderList OrderLedger::Load() const {
  PendingOrderList list;
  auto* store = world().services().store;
  if (!store) return list;
  std::string text = store->GetString(kKey, "");
  if (text.empty()) return list;
  std::string why;
  if (!engine::codec::Decode(text, list, why)) {
    // Kept aside for a maintainer, never silently lost; the ledger starts again empty.
    engine::Log().Error("OrderLedger: {} is unreadable ({}); copied to {}.corrupt", kKey, why,
                        kKey);
    store->SetString(std::string(kKey) + ".corrupt", text);
    store->SetString(kKey, engine::codec::Encode(PendingOrderList{}));
    store->Save();
    return PendingOrderList{};
  }
  return list;
}

// Replaces the whole stored list, so the argument must come from a recent Load, or entries added
// since would vanish.
void OrderLedger::Write(const PendingOrderList& list, bool save) {
  auto* store = world().services().store;
  if (!store) return;
  store->SetString(kKey, engine::codec::Encode(list));
  if (save && !store->Save()) engine::Log().Error("OrderLedger: saving {} failed", kKey);
}

std::vector<PendingOrder> OrderLedger::Orders() const { return Load().Items; }

int OrderLedger::OpenCount() const {
  int n = 0;
  for (const auto& o : Load().Items) n += o.state != "credited";
  return n;
}

long long OrderLedger::Now() const {
  auto* device = world().services().device;
  return device ? device->UnixSeconds() : 0;
}

std::string OrderLedger::ExpiredNotice(const PendingOrder& order, const std::string& email) {
  return "Payment " + order.ref + " could not be confirmed within 30 days. If you paid, " +
         "contact " + (email.empty() ? std::string("support") : email) + " with this reference.";
}

void OrderLedger::ExpireOld() {
  auto list = Load();
  const long long now = Now();
  bool changed = false;
  for (auto& o : list.Items) {
    if (o.state != "launched") continue;
    if (o.launchedAt <= 0) {
      // Listed before the listing time was kept: its 30 days start now.
      o.launchedAt = now;
      changed = true;
    } else if (now - o.launchedAt > kExpireAfterSeconds) {
      o.state = "expired";
      changed = true;
      ForgetTimers(o.ref);
      auto* fd = FunctionDefine::Instance();
      const std::string text = ExpiredNotice(o, fd ? fd->serverEmail : "");
      engine::Log().Warning("OrderLedger: {}", text);
      HelperFuncs::ShowNotification(text);
    }
  }
  if (changed) Write(list, true);
}

bool OrderLedger::Open(PendingOrder order) {
  auto* store = world().services().store;
  if (!store) {
    engine::Log().Error("OrderLedger: no settings store; order {} is not kept", order.commodity.id);
    return false;
  }
  auto list = Load();
  if (!FindIn(list, order.ref, order.path.c_str())) {
    order.state = "launched";
    order.queries = 0;
    order.launchedAt = Now();
    list.Items.push_back(order);
    store->SetString(kKey, engine::codec::Encode(list));
    if (!store->Save()) {
      engine::Log().Error("OrderLedger: saving {} failed", kKey);
      return false;
    }
  }
  timers_.push_back({order.ref, static_cast<float>(world().time().timeAsDouble() + kFirstQuery)});
  engine::Log().Info("OrderLedger: order for pack {} listed ({} {})", order.commodity.id,
                     order.path, order.channel);
  return true;
}

void OrderLedger::QueryOpenOrders() {
  ExpireOld();
  for (const auto& o : Load().Items)
    if (o.state == "launched") Query(o.ref);
}

bool OrderLedger::Asking(const std::string& ref) const {
  for (const auto& [serial, r] : asking_)
    if (r == ref) return true;
  return false;
}

void OrderLedger::ForgetTimers(const std::string& ref) {
  std::erase_if(timers_, [&](const Timer& t) { return t.ref == ref; });
}

void OrderLedger::Query(const std::string& ref) {
  ForgetTimers(ref);
  if (Asking(ref)) return;
  auto list = Load();
  if (FindIn(list, ref, kBS))
    Commit(ref);
  else
    Ask(ref, "", -1, nullptr);
}

void OrderLedger::Commit(const std::string& ref) {
  const int serial = ++serial_;
  asking_[serial] = ref;
  auto self = engine::RefTo(*this);
  auto req = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
      ref, "", "", [self, ref, serial](const std::shared_ptr<NetWork::Response>& resp) {
        auto* ledger = self.get();
        if (!ledger) return;
        ledger->asking_.erase(serial);
        auto typed = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(resp);
        const auto outcome =
            ledger->SettleBS(ref, resp ? resp->code : -1,
                             typed ? typed->data : NetWork::ChargeWebviewCommitResponse_Data{});
        if (outcome == Outcome::Open) ledger->StillOpen(ref);
      });
  req->Post();
  WatchLost(ref, serial);
}

void OrderLedger::WatchLost(const std::string& ref, int serial) {
  StartRoutine(engine::Routine().Wait(lostQueryAfter).Do([this, ref, serial] {
    if (asking_.erase(serial)) StillOpen(ref);
  }));
}

void OrderLedger::Ask(const std::string& ref, const std::string& waitName, int payStatus,
                      std::function<void(Outcome, const NetWorkPayC::QueryOrderResponse&)> done) {
  const int serial = ++serial_;
  asking_[serial] = ref;
  auto self = engine::RefTo(*this);
  auto req = std::make_shared<NetWorkPayC::QueryOrderRequest>(ref, [self, ref, serial,
                                                                    done](const std::string& text) {
    auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
    auto* ledger = self.get();
    Outcome outcome = Outcome::Open;
    if (ledger) {
      ledger->asking_.erase(serial);
      outcome = ledger->SettlePayC(ref, answer);
    }
    if (done) done(outcome, answer);
  });
  if (!waitName.empty()) req->set_waitName(waitName);
  if (payStatus >= 0) req->AddParam("pay_status", payStatus);
  req->Get();
  // Transport failures after every retry reach no callback: the order is asked again later.
  WatchLost(ref, serial);
}

void OrderLedger::StillOpen(const std::string& ref) {
  auto list = Load();
  auto* o = FindIn(list, ref, kPayC);
  if (!o) o = FindIn(list, ref, kBS);
  if (!o || o->state != "launched") return;
  float delay = std::min(kMaxBackoff, 10.0f * static_cast<float>(1 << std::min(o->queries, 8)));
  for (auto& t : timers_)
    if (t.ref == ref) return;
  timers_.push_back({ref, static_cast<float>(world().time().timeAsDouble() + delay)});
}

// Removes the entry and saves at once. A later answer for the same ref finds nothing and is
// refused.
OrderLedger::Outcome OrderLedger::Drop(const std::string& ref, const char* why) {
  auto list = Load();
  std::erase_if(list.Items, [&](const PendingOrder& o) { return o.ref == ref; });
  Write(list, true);
  ForgetTimers(ref);
  engine::Log().Info("OrderLedger: order dropped ({})", why);
  return Outcome::Failed;
}

OrderLedger::Outcome OrderLedger::Credit(const std::string& ref) {
  auto* fd = FunctionDefine::Instance();
  auto* store = world().services().store;
  if (!fd || fd->chargeSuccessCallBackParams1.empty() || !store) {
    // Nobody could take the pack now: the order stays open and is asked again.
    engine::Log().Error("OrderLedger: a paid order found no one to credit it; kept open");
    StillOpen(ref);
    return Outcome::Open;
  }
  auto list = Load();
  PendingOrder* o = nullptr;
  for (auto& e : list.Items)
    if (e.ref == ref) o = &e;
  if (!o) return Outcome::Refused;
  o->state = "credited";
  // Settled: nothing more is asked about it.
  ForgetTimers(ref);
  // A copy is needed because trimming below erases from the vector that o points into.
  NetWork::Commodity commodity = o->commodity;
  // Only the newest credited orders are kept; open ones always stay.
  std::size_t credited = 0;
  for (auto it = list.Items.rbegin(); it != list.Items.rend(); ++it)
    credited += it->state == "credited";
  // New orders are appended, so the first credited entry found is the one listed earliest; with 65
  // credited, that one goes.
  while (credited > kKeepCredited) {
    auto it = std::find_if(list.Items.begin(), list.Items.end(),
                           [](const PendingOrder& e) { return e.state == "credited"; });
    list.Items.erase(it);
    --credited;
  }
  // The mark enters the store before the callback runs, so a save made inside the callback already
  // includes it and a repeated answer finds the order credited. Writing the list afterwards would
  // overwrite changes the callback made to it.
  store->SetString(kKey, engine::codec::Encode(list));
  fd->OnChargeSucc(commodity);
  // One save for the mark and the credited gold or gems.
  if (!store->Save()) engine::Log().Error("OrderLedger: saving the credit failed");
  engine::Log().Info("OrderLedger: pack {} credited", commodity.id);
  return Outcome::Credited;
}

OrderLedger::Outcome OrderLedger::SettlePayC(const std::string& ref,
                                             const NetWorkPayC::QueryOrderResponse& answer) {
  auto list = Load();
  auto* o = FindIn(list, ref, kPayC);
  if (!o) {
    engine::Log().Error("OrderLedger: a pay-center answer for an order that is not listed");
    return Outcome::Refused;
  }
  if (o->state == "credited") return Outcome::AlreadyCredited;
  if (o->state == "expired") engine::Log().Warning("OrderLedger: an answer for an expired order");
  if (answer.IsFailed()) {
    StillOpen(ref);
    return Outcome::Open;
  }
  const auto& d = answer.data;
  if (d.status == static_cast<int>(NetWorkPayC::QueryOrderState::PaySuccess)) {
    if (d.order_no != ref || d.app_order_id != o->appOrderId ||
        !SameAmount(d.amount, o->commodity.amount)) {
      engine::Log().Error(
          "OrderLedger: a paid answer does not match its order (order {}, app order {}, amount "
          "{}); nothing credited",
          d.order_no == ref ? "same" : "different",
          d.app_order_id == o->appOrderId ? "same" : "different", d.amount);
      StillOpen(ref);
      return Outcome::Refused;
    }
    if (!d.currency.empty() && d.currency != o->currency)
      engine::Log().Warning("OrderLedger: paid in {} for an order in {}", d.currency, o->currency);
    return Credit(ref);
  }
  if (FinalFailure(d.status)) return Drop(ref, "the payment failed or was cancelled");
  // Not paid yet: it may still be (a wallet or bank app approves later), so it stays open
  // however often it was asked.
  ++o->queries;
  Write(list, true);
  StillOpen(ref);
  return Outcome::Open;
}

OrderLedger::Outcome OrderLedger::SettleBS(const std::string& ref, int code,
                                           const NetWork::ChargeWebviewCommitResponse_Data& d) {
  auto list = Load();
  auto* o = FindIn(list, ref, kBS);
  if (!o) {
    engine::Log().Error("OrderLedger: a game-server answer for an order that is not listed");
    return Outcome::Refused;
  }
  if (o->state == "credited") return Outcome::AlreadyCredited;
  if (code != 0) return Outcome::Open;
  if (d.status != 3 && !FinalFailure(d.status)) {
    ++o->queries;
    Write(list, true);
  }
  if (d.status == 3) {
    if (d.order_id != ref || d.charge_id != o->commodity.id) {
      engine::Log().Error(
          "OrderLedger: a paid commit answer does not match its order; nothing "
          "credited");
      return Outcome::Refused;
    }
    return Credit(ref);
  }
  if (FinalFailure(d.status)) return Drop(ref, "the payment failed or was cancelled");
  return Outcome::Open;
}
