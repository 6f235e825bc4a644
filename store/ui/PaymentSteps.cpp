/*
 * Holds the steps a payment goes through around its screen, from checking an address to reporting
 * that no money arrived. An order is filled by MakeOrder and entered by ListOrder before paying;
 * QueryOrder later asks about it through the same ledger, and NotPaid turns an answer without
 * credit into a notification and an event. Nothing is stored here, so both ledger steps need a
 * live OrderLedger.
 */
#include "store/ui/PaymentSteps.h"

#include "engine/services/Log.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"

namespace payment {

bool IsPaymentUrl(const std::string& url) {
  const std::string scheme = "https://";
  // Searching from position 0 makes rfind a plain prefix test. It is case-sensitive, and the bare
  // scheme with nothing after it is refused too.
  if (url.rfind(scheme, 0) != 0 || url.size() == scheme.size()) return false;
  char first = url[scheme.size()];
  if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
  // refused as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == '\\' || c == 0x7f) return false;
  return true;
}

std::string Redacted(const std::string& url) {
  // Whichever of the two marks comes first decides the cut, so "/pay?id=7#top" ends as "/pay?…".
  auto cut = url.find_first_of("?#");
  return cut == std::string::npos ? url : url.substr(0, cut) + "?…";
}

std::string HostAndPath(const std::string& url) {
  if (!IsPaymentUrl(url)) return "";
  std::string rest = url.substr(8);
  return rest.substr(0, rest.find_first_of("?#"));
}

PendingOrder MakeOrder(const std::string& ref, const char* path, const std::string& channel,
                       const std::string& appOrderId, const std::string& currency,
                       const NetWork::Commodity& commodity) {
  PendingOrder o;
  o.ref = ref;
  o.path = path;
  o.channel = channel;
  o.appOrderId = appOrderId;
  o.currency = currency;
  o.commodity = commodity;
  return o;
}

bool ListOrder(const PendingOrder& order) {
  auto* ledger = OrderLedger::Instance();
  if (!ledger) {
    engine::Log().Error("payment: no order ledger; the payment is not started");
    return false;
  }
  return ledger->Open(order);
}

void QueryOrder(
    const std::string& orderNo, const std::string& waitName, int payStatus,
    std::function<void(OrderLedger::Outcome, const NetWorkPayC::QueryOrderResponse&)> done) {
  if (auto* ledger = OrderLedger::Instance()) {
    ledger->Ask(orderNo, waitName, payStatus, std::move(done));
    return;
  }
  // Without a ledger no order was listed, so there is nothing it could settle.
  engine::Log().Error("payment: no order ledger; the order is not asked about");
  // Open makes Paid() false, so the caller does not take the missing ledger for a payment.
  if (done) done(OrderLedger::Outcome::Open, NetWorkPayC::QueryOrderResponse{});
}

void NotPaid(const NetWorkPayC::QueryOrderResponse& answer, const NetWork::Commodity& paid) {
  // Only the log line depends on IsFailed; the notification and the failure event follow in both
  // cases.
  if (!answer.IsFailed())
    engine::Log().Info("{}ConfirmResult: status={} error_code={} tips_msg={}</color>",
                       "<color=orange>", answer.data.status,
                       answer.error ? std::to_string(answer.error->error_code) : "",
                       answer.error ? answer.error->error_msg : "");
  HelperFuncs::ShowNotification(kFailed);
  if (auto* fd = FunctionDefine::Instance()) fd->OnChargeFailed(paid, 0, "", false);
}

}  // namespace payment
