/*
 * Builds the pay/merchant call from a group and the build code, on top of the parameters the base
 * constructor adds.
 */
#pragma once
// Looks up a merchant.

#include <string>
#include <utility>

#include "store/common/FunctionDefine.h"
#include "store/paycenter/PayCenterRequest.h"

namespace NetWorkPayC {

class GetMerchantRequest : public PayCenterRequest {
 public:
  GetMerchantRequest(const std::string& _group, delegate_OnResult callback)
      : PayCenterRequest(std::move(callback)) {
    api = "pay/merchant";
    AddParam("group", _group);
    auto* fd = FunctionDefine::Instance();
    // Without a FunctionDefine the parameter is still added, with empty text.
    AddParam("version", fd ? fd->buildCode : "");
    repeat = 5;
    repeatSpace = 1.0f;
  }
};

}  // namespace NetWorkPayC
