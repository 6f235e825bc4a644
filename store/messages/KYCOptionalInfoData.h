/*
 * Holds the verification details nested in an order query answer, under kyc_info_optional. It
 * lists the same keys as the kyc/info payload plus three more, all visited by reference, so
 * anything the visitor leaves untouched keeps its empty, 0 or false default.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct KYCOptionalInfoData {
  std::string token;
  std::string kyc_level;
  int status = 0;
  int need_kyc = 0;
  int reward_bonus = 0;
  int kyc_type = 0;
  int kyc_source = 0;
  bool is_artificial = false;
  int kyc_trigger_source = 0;
  int real_certification = 0;
  int need_certification = 0;
  template <class V>
  void Fields(V& v) {
    v("token", token);
    v("kyc_level", kyc_level);
    v("status", status);
    v("need_kyc", need_kyc);
    v("reward_bonus", reward_bonus);
    v("kyc_type", kyc_type);
    v("kyc_source", kyc_source);
    v("is_artificial", is_artificial);
    v("kyc_trigger_source", kyc_trigger_source);
    v("real_certification", real_certification);
    v("need_certification", need_certification);
  }
};

}  // namespace NetWork
