/*
 * Posts a filled-in form to charge/form/commit, with a long timeout of 150 seconds set in the
 * constructor.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class ChargeFormCommitRequest : public HttpRequest {
 public:
  explicit ChargeFormCommitRequest(delegate_OnResult callback) : HttpRequest(std::move(callback)) {
    api = "charge/form/commit";
    timeout = 150;
  }
};

}  // namespace NetWork
