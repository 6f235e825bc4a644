/*
 * Asks charge/mall for the shop's commodities and configuration; the constructor sets only the
 * path.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class ChargeMallRequest : public HttpRequest {
 public:
  explicit ChargeMallRequest(delegate_OnResult callback) : HttpRequest(std::move(callback)) {
    api = "charge/mall";
  }
};

}  // namespace NetWork
