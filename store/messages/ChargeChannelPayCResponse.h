/*
 * Carries a white list and a map from channel name to method names, and can turn that map into a
 * flat list of ChargeChannel.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/messages/ChargeChannel.h"
#include "store/network/Response.h"

namespace NetWork {

struct ChargeChannelPayCResponse_Data {
  std::vector<std::string> white_list;
  std::map<std::string, std::vector<std::string>> channel_list;
  // One channel per key of channel_list, in the map's order.
  std::vector<ChargeChannel> ToChargeChannels() const {
    std::vector<ChargeChannel> out;
    // The method names are dropped: a key "a" with two methods gives one channel "a" whose method
    // and merchant_id are empty.
    for (const auto& [name, methods] : channel_list) out.push_back({name, "", ""});
    return out;
  }

  template <class V>
  void Fields(V& v) {
    v("white_list", white_list);
    v("channel_list", channel_list);
  }
};

struct ChargeChannelPayCResponse
    : ResponseWith<ChargeChannelPayCResponse, struct ChargeChannelPayCResponse_Data> {
  using Data = ChargeChannelPayCResponse_Data;
};

}  // namespace NetWork
