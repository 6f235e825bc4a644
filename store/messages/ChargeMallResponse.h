/*
 * Carries the shop's goods as two separate lists of the same Commodity type, with the shop
 * configuration beside them. Code that looks up a commodity by id has to search both lists to
 * cover the whole answer.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/messages/ChargeMallResponseConfig.h"
#include "store/messages/Commodity.h"
#include "store/network/Response.h"

namespace NetWork {

struct ChargeMallResponse_Data {
  std::vector<Commodity> list;
  ChargeMallResponse_Config config{};
  std::vector<Commodity> season_card_list;
  using Config = ChargeMallResponse_Config;

  template <class V>
  void Fields(V& v) {
    v("list", list);
    v("config", config);
    v("season_card_list", season_card_list);
  }
};

struct ChargeMallResponse : ResponseWith<ChargeMallResponse, struct ChargeMallResponse_Data> {
  using Data = ChargeMallResponse_Data;
};

}  // namespace NetWork
