#pragma once
// What both server clients share: one request in flight per API path (later ones wait their
// turn), the delayed first send, the retry routine, the waiting overlay, and the refusal of a
// base address that is not https://. Self supplies BuildSpec, DelayOf and OnRequestFinished.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "store/common/PathQueue.h"
#include "store/common/StoreInstanceBase.h"
#include "store/common/WaitingOverlay.h"

template <class Self, class Req>
class RequestSender : public StoreInstanceBase<Self> {
 public:
  static inline std::set<std::string> uniqueAPIs;

  static void Post(const std::shared_ptr<Req>& task) {
    if (auto* self = Self::Instance()) self->Enqueue(task);
  }
  static void Get(const std::shared_ptr<Req>& task) {
    task->isGet = true;
    if (auto* self = Self::Instance()) self->Enqueue(task);
  }
  // True when the path is busy; otherwise marks it busy.
  static bool IsUniqued(const Req& task) { return !uniqueAPIs.insert(task.api).second; }
  // Requests waiting for their path to be free.
  std::size_t waitingCount() const { return waiting_.size(); }

 protected:
  // A new manager has nothing in flight.
  void ResetPaths() {
    uniqueAPIs.clear();
    waiting_.Clear();
  }
  // Keeps the base address when it is https://, else logs the refusal. Without a server
  // setting at all (the address is only its path) the store is closed, as its settings loader
  // has said once already: nothing more to report.
  void UseBase(std::string url, const char* who, const char* what) {
    base_ = std::move(url);
    baseOk_ = base_.rfind("https://", 0) == 0;
    const bool unset = base_.empty() || base_.front() == '/';
    if (!baseOk_ && !unset)
      engine::Log().Error(
          "{}: refusing the {} address \"{}\": only https:// is allowed; no request will be sent",
          who, what, base_);
  }
  const std::string& base() const { return base_; }

  void Enqueue(const std::shared_ptr<Req>& task) {
    if (!waiting_.Hold(uniqueAPIs, task)) Request(task);
  }
  void Request(const std::shared_ptr<Req>& task) {
    float delay = Self::DelayOf(*task);
    if (delay > 0) {
      this->StartRoutine(engine::Routine().Wait(delay).Do([this, task] { Send(task); }));
    } else {
      Send(task);
    }
  }
  // The retry routine: back in flight at once, sent after the request's pause.
  void DoRequest(const std::shared_ptr<Req>& task) {
    WaitingOverlay::ShowFor(*task);
    uniqueAPIs.insert(task->api);
    if (task->repeatSpace > 0) {
      this->StartRoutine(
          engine::Routine().Wait(task->repeatSpace).Do([this, task] { Request(task); }));
    } else {
      Request(task);
    }
  }
  // Starts the next request waiting for a path that is free again.
  void NextQueued(const std::string& api) {
    if (auto next = waiting_.Next(uniqueAPIs, api)) Request(next);
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }

  void Send(const std::shared_ptr<Req>& task) {
    --task->repeat;
    auto* http = this->world().services().http;
    std::optional<engine::HttpRequestSpec> spec;
    std::string why;
    if (std::string refusal = Self::RefusalOf(*task); !refusal.empty()) {
      why = std::move(refusal);
    } else if (!http) {
      why = "no HTTP client";
    } else if (!baseOk_) {
      why = "the base address is not https://";
    } else if (!(spec = self().BuildSpec(*task))) {
      why = "the request body could not be built";
    }
    if (!spec) {
      engine::HttpResult r;
      r.state = engine::HttpState::Error;
      r.error = why;
      // Reported from the next frame, like any transfer.
      this->NextFrame([this, task, r] { self().OnRequestFinished(task, r); });
    } else {
      auto ref = engine::RefTo(self());
      http->Send(std::move(*spec), [ref, task](const engine::HttpResult& r) {
        if (auto* m = ref.get()) m->OnRequestFinished(task, r);
      });
    }
    WaitingOverlay::ShowFor(*task);
  }

  std::string base_;
  bool baseOk_ = false;
  PathQueue<Req> waiting_;
};
