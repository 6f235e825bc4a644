/*
 * Asks charge/channel for the charge channels, leaving the other settings as HttpRequest makes
 * them.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class ChargeChannelRequest : public HttpRequest {
 public:
  explicit ChargeChannelRequest(delegate_OnResult callback) : HttpRequest(std::move(callback)) {
    api = "charge/channel";
  }
};

}  // namespace NetWork
