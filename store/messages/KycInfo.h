/*
 * Keeps one level's verification state as plain values that a visitor reads or fills by key, with
 * defaults for whatever it leaves untouched.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct KycInfo {
  std::string kyc_level;
  int status = 0;
  int need_kyc = 0;
  std::string token;
  int kyc_source = 0;
  bool is_artificial = false;
  template <class V>
  void Fields(V& v) {
    v("kyc_level", kyc_level);
    v("status", status);
    v("need_kyc", need_kyc);
    v("token", token);
    v("kyc_source", kyc_source);
    v("is_artificial", is_artificial);
  }
};

}  // namespace NetWork
