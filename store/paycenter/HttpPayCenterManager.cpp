#include "store/paycenter/HttpPayCenterManager.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "store/common/DebugLog.h"
#include "store/common/FunctionDefine.h"
#include "store/common/WaitingOverlay.h"
#include "store/network/HTTPHelper.h"
#include "store/paycenter/PayCenterResponse.h"

namespace NetWorkPayC {

namespace {
std::string Loggable(const std::string& text) {
  return DebugLog::DumpBodies() ? DebugLog::Redacted(text) : "<hidden>";
}
}  // namespace

void HttpPayCenterManager::OnInstanceAwake() {
  uniqueAPIs.clear();
  waiting_.Clear();
}

void HttpPayCenterManager::Start() {
  auto* fd = FunctionDefine::Instance();
  APIURL = fd ? fd->payCenterUrl + "/api/" + APIVersion : "";
  baseAddressOk_ = APIURL.rfind("https://", 0) == 0;
  if (!baseAddressOk_)
    engine::Log().Error(
        "HttpPayCenterManager: refusing the pay-center address \"{}\": only https:// is "
        "allowed; no request will be sent",
        APIURL);
}

bool HttpPayCenterManager::IsUniqued(const PayCenterRequest& task) {
  return !uniqueAPIs.insert(task.api).second;
}

void HttpPayCenterManager::Post(const std::shared_ptr<PayCenterRequest>& task) {
  if (auto* self = Instance()) self->Enqueue(task);
}

void HttpPayCenterManager::Get(const std::shared_ptr<PayCenterRequest>& task) {
  task->isGet = true;
  if (auto* self = Instance()) self->Enqueue(task);
}

void HttpPayCenterManager::Enqueue(const std::shared_ptr<PayCenterRequest>& task) {
  if (waiting_.Hold(uniqueAPIs, task)) return;
  Request(task);
}

void HttpPayCenterManager::Request(const std::shared_ptr<PayCenterRequest>& task) {
  if (task->delayRe > 0) {
    StartRoutine(engine::Routine().Wait(task->delayRe).Do([this, task] { Send(task); }));
  } else {
    Send(task);
  }
}

void HttpPayCenterManager::Send(const std::shared_ptr<PayCenterRequest>& task) {
  --task->repeat;
  auto* http = world().services().http;
  if (!baseAddressOk_ || !http) {
    engine::HttpResult r;
    r.state = engine::HttpState::Error;
    r.error = http ? "the pay-center address is not https://" : "no HTTP client";
    NextFrame([this, task, r] { OnRequestFinished(task, r); });
    WaitingOverlay::ShowFor(*task);
    return;
  }
  auto spec = task->Build(APIURL);
  auto self = engine::RefTo(*this);
  http->Send(std::move(*spec), [self, task](const engine::HttpResult& r) {
    if (auto* m = self.get()) m->OnRequestFinished(task, r);
  });
  WaitingOverlay::ShowFor(*task);
}

void HttpPayCenterManager::DoRequest(const std::shared_ptr<PayCenterRequest>& task) {
  WaitingOverlay::ShowFor(*task);
  uniqueAPIs.insert(task->api);
  if (task->repeatSpace > 0) {
    StartRoutine(engine::Routine().Wait(task->repeatSpace).Do([this, task] { Request(task); }));
  } else {
    Request(task);
  }
}

void HttpPayCenterManager::OnRequestFinished(const std::shared_ptr<PayCenterRequest>& task,
                                             const engine::HttpResult& r) {
  WaitingOverlay::HideFor(*task);
  const std::string& api = task->api;
  uniqueAPIs.erase(api);
  if (r.ok()) {
    engine::Log().Info("<color=purple>【PayCenter Response {}】 </color>{}", api, Loggable(r.body));
    if (task->OnResult) task->OnResult.Invoke(r.body);
  } else if (r.state == engine::HttpState::Finished) {
    Json failed = Json::object();
    failed["info"] = "";
    failed["status"] = 0;
    failed["error"] = {{"error_code", 0},
                       {"error_msg", NetWork::HTTPHelper::ToHTTPResponseErrorString(r, r.body)}};
    if (task->OnResult) task->OnResult.Invoke(failed.dump());
    engine::Log().Warning("HttpPayCenterManager [{}] {}", api,
                          NetWork::HTTPHelper::ToHTTPResponseErrorString(r, Loggable(r.body)));
  } else {
    engine::Log().Warning("HttpPayCenterManager [{}] {}", api,
                          NetWork::HTTPHelper::ToRequestErrorString(r));
    if (task->repeat >= 1) {
      DoRequest(task);
      return;
    }
  }
  if (auto next = waiting_.Next(uniqueAPIs, api)) Request(next);
}

}  // namespace NetWorkPayC
