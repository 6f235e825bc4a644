#pragma once
// Pieces the three payment screens share: the address check for server-supplied payment
// addresses, the log-safe form of an address, the order a payment lists in the ledger, and
// the pay-center order query settled through the ledger.

#include <functional>
#include <memory>
#include <string>

#include "store/common/OrderLedger.h"
#include "store/messages/Commodity.h"
#include "store/paycenter/QueryOrderResponse.h"

namespace payment {

inline constexpr const char* kFailed = "<color=#00FFDFFF>Failed</color>";

// An absolute https:// address with a host: the only kind a payment may open.
bool IsPaymentUrl(const std::string& url);
// The address without its query and fragment, for logs and labels.
std::string Redacted(const std::string& url);
// The host and path of an https:// address ("" for anything else).
std::string HostAndPath(const std::string& url);

PendingOrder MakeOrder(const std::string& ref, const char* path, const std::string& channel,
                       const std::string& appOrderId, const std::string& currency,
                       const NetWork::Commodity& commodity);
// Lists the order; false (logged) when there is no ledger or it could not be saved.
bool ListOrder(const PendingOrder& order);

// Sends the order query and settles its answer through the ledger; done hears the outcome
// and the answer read from the text. payStatus < 0 sends no "pay_status".
void QueryOrder(
    const std::string& orderNo, const std::string& waitName, int payStatus,
    std::function<void(OrderLedger::Outcome, const NetWorkPayC::QueryOrderResponse&)> done);

// A query that did not credit: logs the final status, writes the "Failed" notification and
// raises the failure event with the pack (the ledger keeps an open order and asks again).
void NotPaid(const NetWorkPayC::QueryOrderResponse& answer, const NetWork::Commodity& paid);

inline bool Paid(OrderLedger::Outcome o) {
  return o == OrderLedger::Outcome::Credited || o == OrderLedger::Outcome::AlreadyCredited;
}

}  // namespace payment
