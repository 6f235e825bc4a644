// Message records: every record round-trips through the JSON codec with all members set, the
// live answers read in the servers' shape, and the derived properties.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/net/FakeHttpClient.h"
#include "store/common/AESTool.h"
#include "store/messages/ChargeChannelPayCRequest.h"
#include "store/messages/ChargeChannelPayCResponse.h"
#include "store/messages/ChargeChannelRequest.h"
#include "store/messages/ChargeChannelResponse.h"
#include "store/messages/ChargeCreateCreditRequest.h"
#include "store/messages/ChargeCreateCreditResponse.h"
#include "store/messages/ChargeCreateResponse.h"
#include "store/messages/ChargeFormCommitRequest.h"
#include "store/messages/ChargeFormCommitResponse.h"
#include "store/messages/ChargeMallRequest.h"
#include "store/messages/ChargeMallResponse.h"
#include "store/messages/ChargeRecommendChannelRequest.h"
#include "store/messages/ChargeRecommendChannelResponse.h"
#include "store/messages/ChargeWebviewCommitResponse.h"
#include "store/messages/CraeteOrderPayCRequest.h"
#include "store/messages/CraeteOrderPayCResponse.h"
#include "store/messages/DepositChargeData.h"
#include "store/messages/KYCCompleteRequest.h"
#include "store/messages/KYCCompleteResponse.h"
#include "store/messages/KYCOptionalGetRewardRequest.h"
#include "store/messages/KYCOptionalGetRewardResponse.h"
#include "store/messages/KYCOptionalInfoRequest.h"
#include "store/messages/KYCOptionalInfoResponse.h"
#include "store/messages/KYCStatusRequest.h"
#include "store/messages/KYCStatusResponse.h"
#include "store/messages/KYCTokenRequest.h"
#include "store/messages/KYCTokenResponse.h"
#include "store/messages/QueryOrderPayCRequest.h"
#include "store/messages/QueryOrderPayCResponse.h"
#include "store/network/ResponseParser.h"
#include "store/paycenter/GetMerchantRequest.h"
#include "store/paycenter/GetMerchantResponse.h"
#include "store/paycenter/LaunchApplePayRequest.h"
#include "store/paycenter/LaunchApplePayResponse.h"
#include "store/paycenter/LaunchCashAppRequest.h"
#include "store/paycenter/LaunchCashAppResponse.h"
#include "store/paycenter/LaunchCreditCardRequest.h"
#include "store/paycenter/LaunchCreditCardResponse.h"
#include "store/paycenter/LaunchPaypalRequest.h"
#include "store/paycenter/LaunchPaypalResponse.h"
#include "store/paycenter/QueryOrderRequest.h"
#include "store/paycenter/QueryOrderResponse.h"

namespace {
using namespace storetest;
using engine::codec::MessageJson;

// Sets every member, at any depth, to a distinct non-default value.
struct Filler {
  // Starts at 1 so that a filled number is never the zero a member may default to. It also records
  // how many numbered values were written, which RoundTrip checks afterwards.
  int n = 1;
  // A record's Fields calls this once per visited member. The name is ignored because only the
  // value has to be set.
  template <class F>
  void operator()(const char*, F& f) {
    Fill(f);
  }
  // Picks the branch at compile time from the member's type and recurses until it reaches plain
  // values. The bool test has to precede the integral one, since bool is an integral type and
  // would otherwise use up a number.
  template <class T>
  void Fill(T& v) {
    // A free-form JSON member gets an object rather than a bare number, for example {"k": 1}, so
    // nested content has to survive the codec as well.
    if constexpr (std::is_same_v<T, MessageJson>) {
      v = MessageJson{{"k", n++}};
    } else if constexpr (std::is_same_v<T, bool>) {
      // A bool has only one value that differs from false, so it leaves n unchanged.
      v = true;
    } else if constexpr (std::is_integral_v<T>) {
      v = static_cast<T>(n++);
    } else if constexpr (std::is_floating_point_v<T>) {
      // The quarter is exact in binary, so 3.25 keeps its value through text, and a member cut to
      // an integer on the way would show up as 3.
      v = static_cast<T>(n++) + 0.25;
    } else if constexpr (std::is_same_v<T, std::string>) {
      v = "v" + std::to_string(n++);
    } else if constexpr (engine::codec::IsVector<T>::value) {
      // Two elements with different content reveal a lost element or a swapped order, which a
      // single element could not.
      v.resize(2);
      for (auto& e : v) Fill(e);
    } else if constexpr (engine::codec::IsStringMap<T>::value) {
      // The key takes its number before the value does: with n at 4, a map of integers receives
      // "k4" mapped to 5.
      Fill(v["k" + std::to_string(n++)]);
    } else if constexpr (engine::codec::IsOptional<T>::value) {
      // The optional must hold a value before it is dereferenced on the next line.
      v.emplace();
      Fill(*v);
    } else {
      // Any other type is taken for a nested record and must offer Fields. One without it does not
      // compile, so a new kind of member needs its own branch above.
      v.Fields(*this);
    }
  }
};

// Fills a record, encodes it, decodes the text into a second record and encodes that again.
// Comparing the two texts means a record needs no equality operator. A new member is covered once
// its record's Fields visits it.
template <class T>
void RoundTrip(const char* name) {
  T filled;
  Filler f;
  f.Fill(filled);
  std::string text = engine::codec::Encode<T, MessageJson>(filled);
  T back;
  std::string why;
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument. A failed assertion leaves only this helper, so the records after it are still tried.
  ASSERT_TRUE((engine::codec::Decode<T, MessageJson>(text, back, why))) << name << ": " << why;
  EXPECT_EQ((engine::codec::Encode<T, MessageJson>(back)), text) << name;
  // A record whose Fields visits nothing would pass the comparison trivially. With n starting at
  // 1, a value above 2 proves that at least two numbered values were written.
  EXPECT_GT(f.n, 2) << name;
}

// The list is kept by hand: a record is tested only if it has a line here.
TEST(Records, EveryRecordRoundTripsWithAllMembersSet) {
// The # operator turns the type into text, so a failure names the record as it is written in the
// list.
#define ROUND_TRIP(T) RoundTrip<T>(#T)
  using namespace NetWork;
  ROUND_TRIP(Commodity);
  ROUND_TRIP(DepositChargeData);
  ROUND_TRIP(Response);
  ROUND_TRIP(ChargeCreateResponse);
  ROUND_TRIP(ChargeWebviewCommitResponse);
  ROUND_TRIP(ChargeChannelResponse);
  ROUND_TRIP(ChargeMallResponse);
  ROUND_TRIP(ChargeCreateCreditResponse);
  ROUND_TRIP(ChargeFormCommitResponse);
  ROUND_TRIP(ChargeRecommendChannelResponse);
  ROUND_TRIP(ChargeChannelPayCResponse);
  ROUND_TRIP(CraeteOrderPayCResponse);
  ROUND_TRIP(QueryOrderPayCResponse);
  ROUND_TRIP(KYCTokenResponse);
  ROUND_TRIP(KYCCompleteResponse);
  ROUND_TRIP(KYCOptionalInfoResponse);
  ROUND_TRIP(KYCOptionalGetRewardResponse);
  ROUND_TRIP(KYCStatusResponse);
  ROUND_TRIP(KYCOptionalInfoData);
  ROUND_TRIP(NetWorkPayC::LaunchPaypalResponse);
  ROUND_TRIP(NetWorkPayC::LaunchCashAppResponse);
  ROUND_TRIP(NetWorkPayC::LaunchCreditCardResponse);
  ROUND_TRIP(NetWorkPayC::GetMerchantResponse);
  ROUND_TRIP(NetWorkPayC::LaunchApplePayResponse);
  ROUND_TRIP(NetWorkPayC::QueryOrderResponse);
#undef ROUND_TRIP
}

TEST(Records, LiveAnswersReadInTheServersShape) {
  // The answer carries a key named "unknown" that the assertions expect to be skipped without
  // failing the record, so a server may add members freely.
  auto create = NetWork::Response::ToObject<NetWork::ChargeCreateResponse>(
      R"({"code":0,"time":1700000000,"message":"","data":{"step":"","charge_id":3,)"
      R"("order_id":"paypal_12","url":"https://pay.example.invalid/p/12",)"
      R"("monitor":{"sub_string":["#done"]},"unknown":[1,2]},"tag":{"a":{"b":1}}})");
  EXPECT_EQ(create.code, 0);
  EXPECT_EQ(create.TimeSpan(), 1700000000);
  EXPECT_EQ(create.data.order_id, "paypal_12");
  EXPECT_EQ(create.data.monitor.sub_string, std::vector<std::string>{"#done"});
  // The tag keeps whatever structure the server sent and is read as plain JSON, here two levels
  // deep.
  EXPECT_EQ(create.tag["a"]["b"], 1);
  EXPECT_FALSE(create.HasPopupNotice());

  // The user id is 2^53 + 1, the first whole number a double cannot hold. Read through a double it
  // would become 9007199254740992, so the check below proves that it stays an integer all the way.
  auto commit = NetWork::Response::ToObject<NetWork::ChargeWebviewCommitResponse>(
      R"({"code":0,"data":{"status":3,"order_id":"paypal_12","balance":{"money":1.5,"chips":7,)"
      R"("bonus":0.5},"user_id":9007199254740993}})");
  EXPECT_EQ(commit.data.status, 3);
  // Cash adds up money and bonus, 1.5 + 0.5 = 2.0, while the chips are reported separately by
  // Diamond.
  EXPECT_DOUBLE_EQ(commit.data.balance.Cash(), 2.0);
  EXPECT_EQ(commit.data.balance.Diamond(), 7);
  EXPECT_EQ(commit.data.user_id, 9007199254740993LL);

  // A member of the wrong type fails the record, reported as 100000 with the path.
  auto bad = NetWork::Response::ToObject<NetWork::ChargeCreateResponse>(
      R"({"code":0,"data":{"charge_id":"three"}})");
  // ToObject returns a record even when decoding fails, so a caller has to look at the code before
  // it uses the data.
  EXPECT_EQ(bad.code, 100000);
  EXPECT_NE(bad.error.find("charge_id"), std::string::npos);

  // Pay-center answers use another envelope, with info and status in place of message and code.
  // The two status members differ: the outer 1 means the call succeeded, the inner 3 is the state
  // of the order.
  auto query = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
      R"({"info":"ok","status":1,"data":{"order_no":"PC1","status":3,"amount":"4.99"}})");
  EXPECT_FALSE(query.IsFailed());
  EXPECT_EQ(query.data.status, static_cast<int>(NetWorkPayC::QueryOrderState::PaySuccess));
}

TEST(Records, RiskWindowFollowsTheServerClock) {
  double now = 0;
  // The clock is a local variable read by reference, so the test moves time by assigning to it.
  // The source is global and has to be cleared before this function returns.
  ServerTimeTool::realtimeSource = [&] { return now; };
  ServerTimeTool::Reset();
  // Ties the server time to the clock's current reading of 0. From here the server time is
  // 1700000000 plus now.
  ServerTimeTool::Set(1700000000);
  NetWork::ChargeCreateResponse::Data d;
  d.step = "risk_control";
  d.risk_charge_end_time = 1700000010;
  EXPECT_TRUE(d.IsInRisk());
  now = 9;
  EXPECT_TRUE(d.IsInRisk());
  // The end of the window is exclusive: at 10 the server time equals 1700000010 and the risk is
  // over, while at 9 it still held.
  now = 10;
  EXPECT_FALSE(d.IsInRisk());
  // The clock goes back inside the window, so only the missing step can explain the false result.
  d.step = "";
  now = 0;
  EXPECT_FALSE(d.IsInRisk());
  NetWork::CraeteOrderPayCResponse::Data p;
  p.step = "risk_control";
  p.risk_charge_end_time = 1700000010;
  EXPECT_TRUE(p.IsInRisk());
  // The exemption wins although both the step and the time still say that the order is at risk.
  p.except_risk_control = true;
  EXPECT_FALSE(p.IsInRisk());
  // Drops the lambda before the variable it refers to goes out of scope; a later test reading the
  // time would otherwise touch a dead local.
  ServerTimeTool::realtimeSource = nullptr;
}

TEST(Records, CardChargeChannelAndErrors) {
  // The channel is the text before the last underscore: "credit_card_9" gives "credit_card", where
  // a cut at the first one would give "credit". An id with nothing before the underscore, or
  // without one, has no channel.
  const std::pair<const char*, const char*> cases[] = {
      {"paypal_123", "paypal"}, {"credit_card_9", "credit_card"}, {"_123", ""}, {"123", ""}};
  for (auto [order, channel] : cases) {
    // A new record for each id, so that a name left in _channel by the previous one cannot satisfy
    // the check.
    NetWork::ChargeCreateCreditResponse::Data d;
    d.order_id = order;
    EXPECT_EQ(d.ChannelName(), channel) << order;
    EXPECT_EQ(d._channel, channel);
  }
  NetWork::ChargeCreateCreditResponse::Data d;
  EXPECT_EQ(d.ErrorEx(), "");
  EXPECT_FALSE(d.Failed());
  d.error = "card declined";
  // With 400 the server's text is replaced by "Fail", while 402 below lets "card declined" through
  // to the user.
  d.error_code = 400;
  EXPECT_EQ(d.ErrorEx(), "Fail");
  d.error_code = 402;
  EXPECT_EQ(d.ErrorEx(), "card declined");
  // The step alone is not enough: without a field there is no form to show. The error set above is
  // still in place and does not stop WaitForm from becoming true.
  d.step = "wait_form";
  EXPECT_FALSE(d.WaitForm());
  d.fields.push_back({"card_number", "text", "Card", ""});
  EXPECT_TRUE(d.WaitForm());
}

TEST(Records, CommodityRewards) {
  // With no extra items, a missing key reads as 0 and is not an error.
  NetWork::Commodity c;
  EXPECT_EQ(c.RewardDiamond(), 0);
  EXPECT_EQ(c.PackId(), 0);
  EXPECT_FALSE(c.IsFirstBuy());
  // The values are doubles under text keys: "1" is read as cash and "2" as diamonds. The pack id
  // drops its fraction, so 3.9 becomes 3.
  c.extra_items = {{"1", 600}, {"2", 100}, {"pack_id", 3.9}, {"card_number", 2}};
  c.first_buy = 1;
  c.extra_recommend = 5;
  EXPECT_EQ(c.RewardCash(), 600);
  EXPECT_EQ(c.RewardDiamond(), 100);
  EXPECT_EQ(c.PackId(), 3);
  EXPECT_EQ(c.CardNum(), 2);
  EXPECT_TRUE(c.IsFirstBuy());
  EXPECT_EQ(c.UseChannelRecommend(), 1);
  // Server values past the int range read as absent.
  c.extra_items = {{"pack_id", 1e12}, {"card_number", -3e9}};
  EXPECT_EQ(c.PackId(), 0);
  EXPECT_EQ(c.CardNum(), 0);
  // The fraction is cut towards zero, so -2.5 gives -2 where rounding down would give -3. A
  // negative number within the int range is kept.
  c.extra_items = {{"pack_id", -2.5}};
  EXPECT_EQ(c.PackId(), -2);
}

TEST(Records, ChannelsExtraParamsAndPageScripts) {
  NetWork::ChargeChannelPayCResponse::Data channels;
  // The second channel has an empty list and still has to appear in the result.
  channels.channel_list = {{"cash_app", {"a"}}, {"paypal", {}}};
  auto list = channels.ToChargeChannels();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "cash_app");

  engine::FakeHttpClient* none = nullptr;
  StoreScene scene(none);
  NetWork::CraeteOrderPayCResponse::Data order;
  // The text is compared exactly, so the order of the keys matters too. The call also writes those
  // keys into the order, which is why it cannot be repeated for the same result.
  EXPECT_EQ(order.GetExtraParamJson(),
            R"({"user_agent":"TestOS 1.0","platform":"Android","app_vesion":"1.0.0",)"
            R"("device_model":"TestDevice","mobile_uid":0,"language":"English","client_ips":0})");
  EXPECT_EQ(order.GetExtraParamJson(), "");  // the keys are there already

  LogCapture quiet;
  const std::string secret = TestSettings().payCenterAppSecret;
  // The second argument is the initialisation vector, 16 characters for the 16-byte AES block. The
  // same text has to precede the cipher in a helper's value, or the script cannot be decrypted.
  std::string cipher = *AESTool(secret, "fedcba9876543210").Encrypt("run();");
  NetWorkPayC::LaunchCreditCardResponse::Data card;
  // A helper maps a page fragment to "vector#cipher". Only the first entry is complete. The others
  // lack the separator, have too many parts, carry a vector of the wrong length or name no page,
  // and each is dropped without affecting the good one.
  card.helpers = {{"/pay/", "fedcba9876543210#" + cipher},
                  {"/nohash/", cipher},
                  {"/three/", "a#b#c"},
                  {"/badiv/", "short#" + cipher},
                  {"", "fedcba9876543210#" + cipher}};
  auto scripts = card.HelperToJavaScript();
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].sub_string, "/pay/");
  EXPECT_EQ(scripts[0].script, "run();");
}

// Joins the parameters as "name=value" with commas, in the order in which the request holds them,
// so a comparison also fixes that order. A request without parameters gives an empty text.
template <class R>
std::string Keys(const R& r) {
  std::string out;
  for (const auto& [k, v] : r.Params) out += (out.empty() ? "" : ",") + k + "=" + v.Text();
  return out;
}

TEST(Requests, PathsParametersAndSettings) {
  using namespace NetWork;
  struct Case {
    // Held through the base class so that requests of different types fit in one table.
    std::shared_ptr<HttpRequest> r;
    const char* api;
    const char* params;
    int repeat, timeout;
    bool callOnce;
  };
  // Most rows share one attempt and a timeout of 15. The exceptions are deliberate to watch: the
  // form commit waits 150, the payment query makes 3 attempts of 60 and sets CallOnceWhenError,
  // and the KYC reward repeats 3 times.
  const Case cases[] = {
      {std::make_shared<ChargeChannelRequest>(nullptr), "charge/channel", "", 1, 15, false},
      {std::make_shared<ChargeMallRequest>(nullptr), "charge/mall", "", 1, 15, false},
      {std::make_shared<ChargeCreateCreditRequest>(nullptr), "charge/create/credit_card", "", 1, 15,
       false},
      {std::make_shared<ChargeRecommendChannelRequest>(nullptr), "charge/recommend/channel", "", 1,
       15, false},
      {std::make_shared<ChargeFormCommitRequest>(nullptr), "charge/form/commit", "", 1, 150, false},
      {std::make_shared<ChargeChannelPayCRequest>(nullptr), "payment/user/channel", "", 1, 15,
       false},
      {std::make_shared<QueryOrderPayCRequest>("A1", nullptr), "payment/query", "app_order_id=A1",
       3, 60, true},
      {std::make_shared<KYCTokenRequest>("2", nullptr), "kyc/token", "kyc_level=2", 1, 15, false},
      {std::make_shared<KYCCompleteRequest>("2", 4, nullptr), "kyc/submit",
       "kyc_level=2,kyc_type=4", 1, 15, false},
      {std::make_shared<KYCOptionalInfoRequest>("2", nullptr), "kyc/info", "kyc_level=2", 1, 15,
       false},
      {std::make_shared<KYCOptionalGetRewardRequest>("2", nullptr), "kyc/reward", "kyc_level=2", 3,
       15, false},
      {std::make_shared<KYCStatusRequest>("2", nullptr), "kyc/status", "kyc_level=2", 1, 15, false},
  };
  // The path is added to the messages because a failure inside the loop would not say which
  // request it came from.
  for (const auto& c : cases) {
    EXPECT_EQ(c.r->api, c.api);
    EXPECT_EQ(Keys(*c.r), c.params) << c.api;
    EXPECT_EQ(c.r->repeat, c.repeat) << c.api;
    EXPECT_EQ(c.r->timeout, c.timeout) << c.api;
    EXPECT_EQ(c.r->CallOnceWhenError, c.callOnce) << c.api;
  }
  CraeteOrderPayCRequest order("paypal", 3, 1, nullptr);
  ASSERT_EQ(order.Params.size(), 4u);
  EXPECT_EQ(order.Params[3].first, "session_id");
  // The session id is checked by length only, as the fourth and last parameter.
  EXPECT_EQ(order.Params[3].second.Text().size(), 32u);
}

TEST(Requests, PayCenterBaseParametersAndSettings) {
  engine::FakeHttpClient* none = nullptr;
  StoreScene scene(none);
  // Must be set before the requests are built, because their parameters already contain the user
  // id when the constructor returns.
  scene.settingsObject->userId = 23456;
  using namespace NetWorkPayC;
  // Two requests of the same kind show that the first parameter differs between them, while the
  // app key and user id come from the settings.
  LaunchPaypalRequest a(nullptr);
  LaunchPaypalRequest b(nullptr);
  EXPECT_EQ(a.api, "payments/paypal");
  ASSERT_EQ(a.Params.size(), 3u);
  EXPECT_EQ(a.Params[1].second.Text(), TestSettings().payCenterAppKey);
  EXPECT_EQ(a.Params[2].second.Text(), "23456");
  EXPECT_NE(a.Params[0].second.Text(), b.Params[0].second.Text());  // fresh nonces
  // find_first_not_of returns npos when every character belongs to the allowed set.
  for (const auto& n : {a.Params[0].second.Text(), b.Params[0].second.Text()})
    EXPECT_EQ(n.find_first_not_of(PayCenterRequest::nonceChars), std::string::npos);
  EXPECT_EQ(a.repeat, 5);
  EXPECT_EQ(LaunchCashAppRequest(nullptr).api, "payments/citcon_cashapp");
  EXPECT_EQ(LaunchCreditCardRequest(nullptr).api, "payments/credit_card");
  EXPECT_EQ(LaunchApplePayRequest(nullptr).api, "payments/apple_pay");
  QueryOrderRequest q("PC9", nullptr);
  EXPECT_EQ(q.api, "client/orders/query");
  EXPECT_EQ(q.timeout, 60);
  EXPECT_FLOAT_EQ(q.repeatSpace, 2.0f);
  GetMerchantRequest m("g1", nullptr);
  // The base parameters come first and include a nonce that changes, so the comparison starts at
  // "group". If that name were missing, substr would throw and the test would fail.
  EXPECT_EQ(Keys(m).substr(Keys(m).find("group")), "group=g1,version=100");
  // The setter adds the prefix "PayC_" itself, so a caller passes the bare name.
  a.set_waitName("Deposit");
  EXPECT_EQ(a.waitName, "PayC_Deposit");
}

}  // namespace
