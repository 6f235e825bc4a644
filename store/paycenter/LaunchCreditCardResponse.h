#pragma once
// Answer of a card launch.

#include <string>
#include <vector>
#include "store/messages/Field.h"
#include "store/messages/JavaScript.h"
#include "store/messages/Monitor.h"
#include "store/paycenter/PayCenterResponse.h"

namespace NetWorkPayC {

struct Helper {
  std::string sub_string;
  std::string content;
  template <class V>
  void Fields(V& v) {
    v("sub_string", sub_string);
    v("content", content);
  }
};

struct LaunchCreditCardResponse_Data {
  std::string step;
  std::string order_no;
  std::string app_order_id;
  std::string url;
  int status = 0;
  NetWork::Monitor monitor;
  std::vector<NetWork::Field> fields;
  std::string request_id;
  std::vector<Helper> helpers;
  // The page scripts: each helper's content is "IV#cipher", deciphered with the app secret.
  // Helpers that do not split in two or do not decipher are skipped.
  std::vector<NetWork::JavaScript> HelperToJavaScript() const;

  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("url", url);
    v("status", status);
    v("monitor", monitor);
    v("fields", fields);
    v("request_id", request_id);
    v("helpers", helpers);
  }
};

struct LaunchCreditCardResponse
    : PayCenterResponseWith<LaunchCreditCardResponse, LaunchCreditCardResponse_Data> {
  using Data = LaunchCreditCardResponse_Data;
};

}  // namespace NetWorkPayC
