#pragma once
// A script to run in the payment page whose address contains sub_string.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct JavaScript {
  std::string sub_string;
  std::string script;
  template <class V>
  void Fields(V& v) {
    v("sub_string", sub_string);
    v("script", script);
  }
};

}  // namespace NetWork
