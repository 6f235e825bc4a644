#pragma once
// Sends pay-center requests: one in flight per path (later ones wait their turn), silent
// retries of transport failures, and the raw answer text to the caller.

#include <memory>
#include <set>
#include <string>

#include "engine/services/Http.h"
#include "store/common/PathQueue.h"
#include "store/common/StoreInstanceBase.h"
#include "store/paycenter/PayCenterRequest.h"

namespace NetWorkPayC {

class HttpPayCenterManager : public StoreInstanceBase<HttpPayCenterManager> {
 public:
  static constexpr const char* APIVersion = "v1";
  static inline std::set<std::string> uniqueAPIs;
  static inline std::string APIURL;

  static void Post(const std::shared_ptr<PayCenterRequest>& task);
  static void Get(const std::shared_ptr<PayCenterRequest>& task);
  static bool IsUniqued(const PayCenterRequest& task);
  std::size_t waitingCount() const { return waiting_.size(); }

 protected:
  void OnInstanceAwake() override;
  void Start() override;

 private:
  void Enqueue(const std::shared_ptr<PayCenterRequest>& task);
  void Request(const std::shared_ptr<PayCenterRequest>& task);
  void Send(const std::shared_ptr<PayCenterRequest>& task);
  void DoRequest(const std::shared_ptr<PayCenterRequest>& task);
  void OnRequestFinished(const std::shared_ptr<PayCenterRequest>& task,
                         const engine::HttpResult& r);

  bool baseAddressOk_ = false;
  PathQueue<PayCenterRequest> waiting_;
};

}  // namespace NetWorkPayC
