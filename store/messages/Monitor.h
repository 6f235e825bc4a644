#pragma once
// The address fragments that end a payment page.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct Monitor {
  std::vector<std::string> sub_string;
  template <class V>
  void Fields(V& v) {
    v("sub_string", sub_string);
  }
};

}  // namespace NetWork
