/*
 * Asks charge/recommend/channel for a recommended channel; nothing but the path is set in the
 * constructor.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class ChargeRecommendChannelRequest : public HttpRequest {
 public:
  explicit ChargeRecommendChannelRequest(delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "charge/recommend/channel";
  }
};

}  // namespace NetWork
