// The game server's answer through the client as the game runs it: a request on a registered
// path (or one of the paths with their own rules) is posted, the fake HTTP client answers it
// with the input's status and body, and the manager parses and dispatches it by result code.
// Bad input must end in a clear code, never in a crash, a second callback or a retry.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/targets/StoreWorld.h"
#include "store/network/HttpApiManager.h"
#include "store/network/HttpRespCode.h"
#include "store/network/ResponseParser.h"

namespace fuzz {

int GameResponseOne(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  StoreWorld& w = TheStoreWorld();
  engine::FakeHttpClient& http = w.FreshHttp();
  Input in(data, size);

  std::vector<std::string> apis;
  for (const auto& [api, parse] : NetWork::ResponseParser::responseParsers) apis.push_back(api);
  for (const char* api : {"fuzz/unregistered", "game/start", "client/report"}) apis.push_back(api);
  const std::string api = apis[in.Byte() % apis.size()];
  const std::uint8_t how = in.Byte();
  const bool zip = how & 1;
  static constexpr int kStatuses[] = {200, 200, 200, 201, 204, 299, 300, 404, 500, 199};
  const int status = kStatuses[(how >> 1) % std::size(kStatuses)];
  const bool transportFails = (how & 0xe0) == 0xe0;
  const std::string body = in.Rest();

  std::vector<std::shared_ptr<NetWork::Response>> results;
  auto request = std::make_shared<NetWork::HttpRequest>(
      [&results](const std::shared_ptr<NetWork::Response>& r) { results.push_back(r); });
  request->api = api;
  request->repeat = 1;
  request->repeatSpace = 0;
  request->zip = zip;
  request->needLog = 1;
  const std::size_t sentBefore = http.sent().size();
  request->Post();
  Check(http.sent().size() == sentBefore + 1, "the request was not sent");
  const auto id = http.Last()->id;
  if (transportFails)
    http.Fail(id, engine::HttpState::TimedOut);
  else
    http.Respond(id, status, body);
  for (int i = 0; i < 3; ++i) w.Step();

  Check(http.sent().size() == sentBefore + 1, "a request with no attempts left was sent again");
  Check(http.Unanswered().empty(), "a request is still open");
  Check(results.size() <= 1, "the caller was called more than once");
  Check(NetWork::HttpApiManager::uniqueAPIs.count(api) == 0, "the path stays busy");
  if (results.empty()) return 0;
  const auto& r = *results[0];
  Check(r.code != NetWork::HttpRespCode::SerializeFail || !r.error.empty(),
        "a failed parse gave no reason");
  if (transportFails) {
    Check(r.code == NetWork::HttpRespCode::TimedOut, "a timed-out request got another code");
  } else if (status < 200 || status >= 300) {
    Check(r.code == NetWork::HttpRespCode::HttpClientError, "a failed status got another code");
  } else if (!zip && !nlohmann::json::accept(body)) {
    // An empty text counts as one that did not unzip.
    Check(r.code == (body.empty() ? NetWork::HttpRespCode::UnZipFail
                                  : NetWork::HttpRespCode::SerializeFail),
          "a text that is not JSON did not end in 100000 (or 100001 when empty)");
  }
  (void)r.ToJson();  // what a caller logging the answer does
  return 0;
}

}  // namespace fuzz
