/*
 * Ties server paths to the response types that read their answers. HttpApiManager runs the
 * registration when it wakes, and its DoResponse later passes a request's api string to
 * ResponseParser, which yields the typed response. The path strings here therefore have to agree
 * with those the request classes put in api.
 */
#include "store/messages/MessageParsers.h"

#include "store/messages/ChargeChannelPayCResponse.h"
#include "store/messages/ChargeChannelResponse.h"
#include "store/messages/ChargeCreateCreditResponse.h"
#include "store/messages/ChargeCreateResponse.h"
#include "store/messages/ChargeFormCommitResponse.h"
#include "store/messages/ChargeMallResponse.h"
#include "store/messages/ChargeRecommendChannelResponse.h"
#include "store/messages/ChargeWebviewCommitResponse.h"
#include "store/messages/CraeteOrderPayCResponse.h"
#include "store/messages/KYCCompleteResponse.h"
#include "store/messages/KYCOptionalGetRewardResponse.h"
#include "store/messages/KYCOptionalInfoResponse.h"
#include "store/messages/KYCStatusResponse.h"
#include "store/messages/KYCTokenResponse.h"
#include "store/messages/QueryOrderPayCResponse.h"
#include "store/network/ResponseParser.h"

namespace NetWork {

// Takes the path as an argument because charge creation can use more than one; whichever is given,
// the answer is read as ChargeCreateResponse.
void RegisterChargeCreateParser(const std::string& api) {
  ResponseParser::Register<ChargeCreateResponse>(api);
}

// Has to run before the first answer is parsed. A new request path needs its response type added
// here, as kyc/token has KYCTokenResponse.
void RegisterMessageParsers() {
  RegisterChargeCreateParser("charge/create/");
  ResponseParser::Register<ChargeWebviewCommitResponse>("charge/webview/commit");
  ResponseParser::Register<ChargeChannelResponse>("charge/channel");
  ResponseParser::Register<ChargeMallResponse>("charge/mall");
  ResponseParser::Register<ChargeCreateCreditResponse>("charge/create/credit_card");
  ResponseParser::Register<ChargeRecommendChannelResponse>("charge/recommend/channel");
  ResponseParser::Register<ChargeFormCommitResponse>("charge/form/commit");
  ResponseParser::Register<ChargeChannelPayCResponse>("payment/user/channel");
  ResponseParser::Register<CraeteOrderPayCResponse>("payment/order");
  ResponseParser::Register<QueryOrderPayCResponse>("payment/query");
  ResponseParser::Register<KYCTokenResponse>("kyc/token");
  ResponseParser::Register<KYCCompleteResponse>("kyc/submit");
  ResponseParser::Register<KYCOptionalInfoResponse>("kyc/info");
  ResponseParser::Register<KYCOptionalGetRewardResponse>("kyc/reward");
  ResponseParser::Register<KYCStatusResponse>("kyc/status");
}

}  // namespace NetWork
