/*
 * Hands four strings to a visitor by reference under fixed keys, so the visitor may read or fill
 * them.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct Field {
  std::string key;
  std::string type;
  std::string title;
  std::string placeholder;
  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("type", type);
    v("title", title);
    v("placeholder", placeholder);
  }
};

}  // namespace NetWork
