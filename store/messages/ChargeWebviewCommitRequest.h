/*
 * Builds the commit from the order id and, where known, the page's end address and parameters.
 */
#pragma once
// Commits the end of a payment page to the game server.

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class ChargeWebviewCommitRequest : public HttpRequest {
 public:
  ChargeWebviewCommitRequest(const std::string& order_id, const std::string& end_url,
                             const std::string& url_params, delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "charge/webview/commit";
    AddParam("order_id", order_id);
    // Empty values are left out, so the server sees no key instead of a blank one.
    if (!end_url.empty()) AddParam("end_url", end_url);
    if (!url_params.empty()) AddParam("url_params", url_params);
    // RequestSender::Send takes one off repeat at each send, and a repeatSpace of 0 makes its
    // retry routine send without a pause.
    repeat = 5;
    repeatSpace = 0;
    timeout = 150;
    CallOnceWhenError = true;
  }
};

}  // namespace NetWork
