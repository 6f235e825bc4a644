#pragma once
// The store's callback types.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "store/common/Delegate.h"

namespace NetWork {
struct Commodity;
struct Response;
}  // namespace NetWork

struct CallbackDef {
  using OnCallBackParams0 = Delegate<void()>;
  using OnCallBackParams1 = Delegate<void(int status)>;
  using OnCallBackParams1_F = Delegate<void(float status)>;
  using OnCallBackParams2 = Delegate<void(engine::GameObject* obj)>;
  using OnCallBack1String = Delegate<void(const std::string& p1)>;
  using OnCallBackParams1_Commodity = Delegate<void(const NetWork::Commodity& commodity)>;
  // Responses travel as shared records, so a parser can hand back the derived record of its path.
  using OnCallBackResp = Delegate<std::shared_ptr<NetWork::Response>(const std::string& p1)>;
  using OnCallBackResp2 =
      Delegate<std::shared_ptr<NetWork::Response>(const std::string& p1, const std::string& p2)>;
  using OnCallBackParamResp = Delegate<void(const std::shared_ptr<NetWork::Response>& _resp_)>;
};
