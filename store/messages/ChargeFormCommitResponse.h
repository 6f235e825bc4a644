#pragma once
// Answer of "charge/form/commit": the same data as a card charge creation.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/messages/ChargeCreateCreditResponse.h"
#include "store/network/Response.h"

namespace NetWork {

struct ChargeFormCommitResponse : ChargeCreateCreditResponse {
  std::string ToJson() const override {
    return engine::codec::Encode<ChargeFormCommitResponse, Json>(*this);
  }
};

}  // namespace NetWork
