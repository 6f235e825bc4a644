/*
 * Handles the end of each pay-center request. A good answer goes to OnResult as raw text, and an
 * HTTP error is rewritten as a pay-center style failure so the caller can parse both alike. A
 * transport failure is logged without a callback and sent again while repeat is at least 1. Once
 * no resend follows, the card fields are blanked and the next queued request for the path may go.
 */
#include "store/paycenter/HttpPayCenterManager.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "store/common/DebugLog.h"
#include "store/common/FunctionDefine.h"
#include "store/common/WaitingOverlay.h"
#include "store/network/HTTPHelper.h"
#include "store/paycenter/PayCenterResponse.h"

namespace NetWorkPayC {

void HttpPayCenterManager::OnInstanceAwake() { ResetPaths(); }

void HttpPayCenterManager::Start() {
  auto* fd = FunctionDefine::Instance();
  APIURL = fd ? fd->payCenterUrl + "/api/" + APIVersion : "";
  UseBase(APIURL, "HttpPayCenterManager", "pay-center");
}

void HttpPayCenterManager::OnRequestFinished(const std::shared_ptr<PayCenterRequest>& task,
                                             const engine::HttpResult& r) {
  WaitingOverlay::HideFor(*task);
  const std::string& api = task->api;
  // Done before the callback, so a callback that sends to the same path does not find it still
  // listed.
  uniqueAPIs.erase(api);
  if (r.ok()) {
    engine::Log().Info("<color=purple>【PayCenter Response {}】 </color>{}", api,
                       DebugLog::Loggable(r.body));
    if (task->OnResult) task->OnResult.Invoke(r.body);
  } else if (r.state == engine::HttpState::Finished) {
    Json failed = Json::object();
    failed["info"] = "";
    // PayCenterResponse counts a status other than 1 as failed, so 0 makes IsFailed true.
    failed["status"] = 0;
    failed["error"] = {{"error_code", 0},
                       {"error_msg", NetWork::HTTPHelper::ToHTTPResponseErrorString(r, r.body)}};
    // The body is the server's and need not be UTF-8; the writer replaces such bytes instead
    // of throwing.
    if (task->OnResult)
      task->OnResult.Invoke(failed.dump(-1, ' ', false, Json::error_handler_t::replace));
    engine::Log().Warning(
        "HttpPayCenterManager [{}] {}", api,
        NetWork::HTTPHelper::ToHTTPResponseErrorString(r, DebugLog::Loggable(r.body)));
  } else {
    engine::Log().Warning("HttpPayCenterManager [{}] {}", api,
                          NetWork::HTTPHelper::ToRequestErrorString(r));
    if (task->repeat >= 1) {
      // Returning here keeps the card number and CVC, which the resend needs to build its body
      // again.
      DoRequest(task);
      return;
    }
  }
  task->ForgetCardFields();
  NextQueued(api);
}

}  // namespace NetWorkPayC
