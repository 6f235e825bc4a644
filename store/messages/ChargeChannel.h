/*
 * Holds three strings describing a channel; their order matters, because ToChargeChannels in
 * ChargeChannelPayCResponse_Data fills them by position.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct ChargeChannel {
  std::string name;
  std::string method;
  std::string merchant_id;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("method", method);
    v("merchant_id", merchant_id);
  }
};

}  // namespace NetWork
