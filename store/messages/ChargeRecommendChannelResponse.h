/*
 * Carries one channel name together with a list of form fields, the same Field type that a card
 * charge answer uses, so both lists can be handled by the same code.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/messages/Field.h"
#include "store/network/Response.h"

namespace NetWork {

struct ChargeRecommendChannelResponse_Data {
  std::string channel;
  std::vector<Field> fields;
  template <class V>
  void Fields(V& v) {
    v("channel", channel);
    v("fields", fields);
  }
};

struct ChargeRecommendChannelResponse
    : ResponseWith<ChargeRecommendChannelResponse, struct ChargeRecommendChannelResponse_Data> {
  using Data = ChargeRecommendChannelResponse_Data;
};

}  // namespace NetWork
