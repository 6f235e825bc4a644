#pragma once
// Sends game-server requests: one in flight per API path (later ones wait their turn), the
// default headers, retries, and the dispatch of each answer by its result code.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Http.h"
#include "store/common/PathQueue.h"
#include "store/common/StoreInstanceBase.h"
#include "store/network/HttpRequest.h"

namespace NetWork {

class HttpApiManager : public StoreInstanceBase<HttpApiManager> {
 public:
  static inline std::set<std::string> uniqueAPIs;
  static inline std::string GSAPIURL;
  static inline std::vector<std::pair<std::string, std::string>> headers;
  static inline const std::set<std::string> ignorePopupNoticeAPIs = {"rank/info", "history/match"};
  static inline const std::set<std::string> callbackPopupNoticeAPIs = {"game/start"};
  static inline const std::set<std::string> noHandleResponseAPIs = {"client/report"};

  static void Post(const std::shared_ptr<HttpRequest>& task);
  static void Get(const std::shared_ptr<HttpRequest>& task);
  // True when the path is busy; otherwise marks it busy.
  static bool IsUniqued(const HttpRequest& task);

  // Requests waiting for their path to be free.
  std::size_t waitingCount() const;

 protected:
  void OnInstanceAwake() override;
  void Start() override;

 private:
  void Enqueue(const std::shared_ptr<HttpRequest>& task);
  void Request(const std::shared_ptr<HttpRequest>& task);
  void Send(const std::shared_ptr<HttpRequest>& task);
  void DoRequest(const std::shared_ptr<HttpRequest>& task);
  void OnRequestFinished(const std::shared_ptr<HttpRequest>& task, const engine::HttpResult& r);
  // True when handled; calledBack tells whether the caller was called.
  bool DoResponse(HttpRequest& task, const engine::HttpResult& r, bool& calledBack);
  void Finished(const std::string& api);

  bool baseAddressOk_ = false;
  PathQueue<HttpRequest> waiting_;
};

}  // namespace NetWork
