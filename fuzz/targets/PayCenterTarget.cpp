// The pay center's answer through the client as the game runs it: a request is posted, the
// fake HTTP client answers with the input's status and body, and the text the caller receives
// is read into every pay-center record (card launches also decipher their page scripts). An
// unreadable answer must read as failed, never crash or pass as a success. A text that is not
// JSON fails every record at its first step, and a failed status reaches the caller as the
// client's own failure (the same members whatever the body), so either is read into one
// record only, picked by the input's first byte.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/targets/StoreWorld.h"
#include "store/paycenter/GetMerchantResponse.h"
#include "store/paycenter/HttpPayCenterManager.h"
#include "store/paycenter/LaunchApplePayResponse.h"
#include "store/paycenter/LaunchCashAppResponse.h"
#include "store/paycenter/LaunchCreditCardResponse.h"
#include "store/paycenter/LaunchPaypalResponse.h"
#include "store/paycenter/QueryOrderResponse.h"

namespace fuzz {
namespace {

using NetWorkPayC::PayCenterResponse;

template <class T>
T Read(const std::string& text, bool isJson) {
  T r = PayCenterResponse::ToObject<T>(text);
  if (!isJson)
    Check(r.IsFailed() && r.Status() == -1, "an answer that is not JSON did not read as failed");
  (void)r.ErrorString();
  (void)r.ErrorStringToUser();
  (void)r.ToJson();
  return r;
}

void ReadCard(const std::string& text, bool isJson) {
  auto card = Read<NetWorkPayC::LaunchCreditCardResponse>(text, isJson);
  auto scripts = card.data.HelperToJavaScript();
  Check(scripts.size() <= card.data.helpers.size(), "more page scripts than helpers");
}

void ReadEvery(const std::string& text, bool failedStatus, std::uint8_t pick) {
  const bool isJson = nlohmann::json::accept(text);
  constexpr int kRecords = 6;
  const int only = isJson && !failedStatus ? -1 : pick % kRecords;
  if (only < 0 || only == 0) Read<NetWorkPayC::GetMerchantResponse>(text, isJson);
  if (only < 0 || only == 1) Read<NetWorkPayC::LaunchApplePayResponse>(text, isJson);
  if (only < 0 || only == 2) Read<NetWorkPayC::LaunchCashAppResponse>(text, isJson);
  if (only < 0 || only == 3) Read<NetWorkPayC::LaunchPaypalResponse>(text, isJson);
  if (only < 0 || only == 4) Read<NetWorkPayC::QueryOrderResponse>(text, isJson);
  if (only < 0 || only == 5) ReadCard(text, isJson);
}

}  // namespace

int PayCenterOne(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  StoreWorld& w = TheStoreWorld();
  engine::FakeHttpClient& http = w.FreshHttp();
  Input in(data, size);
  static constexpr int kStatuses[] = {200, 200, 200, 201, 299, 404, 500, 199};
  const std::uint8_t how = in.Byte();
  const int status = kStatuses[how % std::size(kStatuses)];
  const std::string body = in.Rest();

  std::vector<std::string> texts;
  auto request = std::make_shared<NetWorkPayC::PayCenterRequest>(
      [&texts](const std::string& text) { texts.push_back(text); });
  request->api = "client/orders/query";
  request->repeat = 1;
  const std::size_t sentBefore = http.sent().size();
  request->Post();
  Check(http.sent().size() == sentBefore + 1, "the request was not sent");
  http.Respond(http.Last()->id, status, body);
  for (int i = 0; i < 3; ++i) w.Step();

  Check(texts.size() == 1, "an answered request did not reach its caller exactly once");
  Check(http.Unanswered().empty(), "a request is still open");
  const bool failedStatus = status < 200 || status >= 300;
  if (failedStatus) {
    auto failed = PayCenterResponse::ToObject<PayCenterResponse>(texts[0]);
    Check(failed.IsFailed() && failed.error.has_value(),
          "a failed status did not reach the caller as a failed answer");
  }
  ReadEvery(texts[0], failedStatus, static_cast<std::uint8_t>(how / std::size(kStatuses)));
  return 0;
}

}  // namespace fuzz
