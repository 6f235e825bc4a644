#pragma once
// Sends pay-center requests (one in flight per path, see RequestSender), retries transport
// failures silently, and hands the raw answer text to the caller.

#include <memory>
#include <set>
#include <string>

#include "engine/services/Http.h"
#include "store/common/RequestSender.h"
#include "store/paycenter/PayCenterRequest.h"

namespace NetWorkPayC {

class HttpPayCenterManager : public RequestSender<HttpPayCenterManager, PayCenterRequest> {
 public:
  static constexpr const char* APIVersion = "v1";
  static inline std::string APIURL;

 protected:
  void OnInstanceAwake() override;
  void Start() override;

 private:
  friend class RequestSender<HttpPayCenterManager, PayCenterRequest>;
  static float DelayOf(const PayCenterRequest& task) { return task.delayRe; }
  static std::string RefusalOf(const PayCenterRequest&) { return {}; }
  std::optional<engine::HttpRequestSpec> BuildSpec(PayCenterRequest& task) {
    return task.Build(APIURL);
  }
  void OnRequestFinished(const std::shared_ptr<PayCenterRequest>& task,
                         const engine::HttpResult& r);
};

}  // namespace NetWorkPayC
