#pragma once
// Sends game-server requests (one in flight per path, see RequestSender) with the default
// headers, and dispatches each answer by its result code.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Http.h"
#include "store/common/RequestSender.h"
#include "store/network/HttpRequest.h"

namespace NetWork {

class HttpApiManager : public RequestSender<HttpApiManager, HttpRequest> {
 public:
  static inline std::string GSAPIURL;
  static inline std::vector<std::pair<std::string, std::string>> headers;
  static inline const std::set<std::string> ignorePopupNoticeAPIs = {"rank/info", "history/match"};
  static inline const std::set<std::string> callbackPopupNoticeAPIs = {"game/start"};
  static inline const std::set<std::string> noHandleResponseAPIs = {"client/report"};
  static inline const std::set<std::string> paymentCommitAPIs = {"charge/webview/commit"};

 protected:
  void OnInstanceAwake() override;
  void Start() override;

 private:
  friend class RequestSender<HttpApiManager, HttpRequest>;
  static float DelayOf(const HttpRequest& task) { return task.delayReq; }
  std::optional<engine::HttpRequestSpec> BuildSpec(HttpRequest& task);
  static std::string RefusalOf(const HttpRequest& task) { return task.refused; }
  void OnRequestFinished(const std::shared_ptr<HttpRequest>& task, const engine::HttpResult& r);
  // True when handled; calledBack tells whether the caller was called.
  bool DoResponse(HttpRequest& task, const engine::HttpResult& r, bool& calledBack);
};

}  // namespace NetWork
