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
    // The only path built from data: a method outside [a-z_] is refused, never sent, and the
    // caller hears the refusal as an error.
    const bool plain = IsPlainMethod(_method);
    if (!plain) {
      engine::Log().Error("ChargeCreateRequest: refusing a method outside [a-z_] ({} characters)",
                          _method.size());
      refused = "refused charge method";
    }
    api = "charge/create/" + (plain ? _method : std::string());
    if (!_method.empty() && plain) RegisterChargeCreateParser(api);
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
