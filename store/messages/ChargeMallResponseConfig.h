#pragma once
// The shop configuration of a mall answer.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct ChargeMallResponse_Config {
  std::string diamond;
  template <class V>
  void Fields(V& v) {
    v("diamond", diamond);
  }
};

}  // namespace NetWork
