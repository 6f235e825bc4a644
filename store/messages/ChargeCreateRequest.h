#pragma once
// Creates a charge on the game server ("charge/create/" + method).

#include <string>
#include <utility>

#include "engine/services/Log.h"
#include "store/messages/MessageParsers.h"
#include "store/network/HttpRequest.h"

namespace NetWork {

class ChargeCreateRequest : public HttpRequest {
 public:
  ChargeCreateRequest(const std::string& _method, const std::string& _channel, int charge_id,
                      delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    // The only path built from data: a method outside [a-z_] is refused, never sent.
    if (!IsPlainMethod(_method)) {
      engine::Log().Error("ChargeCreateRequest: refusing method \"{}\"", _method);
      doWithNoToken = false;
    }
    api = "charge/create/" + (doWithNoToken ? _method : std::string());
    if (!_method.empty() && doWithNoToken) RegisterChargeCreateParser(api);
    AddParam("name", _channel);
    AddParam("charge_id", charge_id);
  }

  static bool IsPlainMethod(const std::string& method) {
    for (char c : method)
      if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
  }
};

}  // namespace NetWork
