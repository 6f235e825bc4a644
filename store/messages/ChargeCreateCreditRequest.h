/*
 * Creates a card charge at charge/create/credit_card; the caller adds parameters, since the
 * constructor sets only the path.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class ChargeCreateCreditRequest : public HttpRequest {
 public:
  explicit ChargeCreateCreditRequest(delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "charge/create/credit_card";
  }
};

}  // namespace NetWork
