// Retries, uniqueness and the dispatch of answers by result code, over a fake HTTP client.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/net/FakeHttpClient.h"
#include "store/common/HelperFuncs.h"
#include "store/network/ResponseParser.h"
#include "store/paycenter/LaunchPaypalResponse.h"
#include "store/paycenter/QueryOrderRequest.h"
#include "store/paycenter/QueryOrderResponse.h"

namespace {
using namespace storetest;

// Checks what a caller hears back for a request by posting into a scene whose HTTP client is a
// fake. A test posts through Request, then settles the newest sent request with Answer or Fail,
// which hand the fake a result and step one frame so the outcome is processed. Delivered responses
// collect in results; pay-center tests gather raw texts of their own. Both helpers act on
// http.Last(), so a request has to be sent before they are called, and a second one changes their
// target.
struct Dispatch : ::testing::Test {
  Dispatch() {
    // Gives these paths a plain Response parser. A path missing from the list is answered with
    // code 100000 instead, which the unknown-path test relies on.
    for (const char* api :
         {"test/a", "game/start", "client/report", "test/zip", "charge/webview/commit"})
      NetWork::ResponseParser::Register<NetWork::Response>(api);
  }
  std::shared_ptr<NetWork::HttpRequest> Request(const std::string& api, int repeat = 1) {
    auto r = std::make_shared<NetWork::HttpRequest>(
        [this](const std::shared_ptr<NetWork::Response>& resp) { results.push_back(resp); });
    r->api = api;
    r->repeat = repeat;
    // A retry has to go out within the single frame that Fail steps, so that the next Fail finds
    // it as the newest request.
    r->repeatSpace = 0;
    return r;
  }
  // Answers the newest request and runs one frame.
  void Answer(int status, const std::string& body) {
    http.Respond(http.Last()->id, status, body);
    scene.Step();
  }
  void Fail(engine::HttpState state) {
    http.Fail(http.Last()->id, state);
    scene.Step();
  }

  LogCapture logs;
  engine::FakeHttpClient http;
  // Built from &http, so it has to stay below http; declared after both, it is also destroyed
  // before the client and the log capture.
  StoreScene scene{&http};
  std::vector<std::shared_ptr<NetWork::Response>> results;
};

TEST_F(Dispatch, ServerCodesDecideTheCallbackAndNeverRetry) {
  struct Case {
    int code;
    const char* api;
    bool callback;
  };
  // The path matters as much as the code: 1128 is silent on test/a but delivered on game/start,
  // and client/report stays silent even for 0.
  const Case cases[] = {
      {0, "test/a", true},
      {1000, "test/a", true},
      {1099, "test/a", true},
      {1100, "test/a", true},
      {1200, "test/a", true},
      {1203, "test/a", true},
      {20001, "test/a", true},
      {1102, "test/a", true},
      {1119, "test/a", false},
      {1129, "test/a", false},
      {1130, "test/a", false},
      {1204, "test/a", false},
      {1128, "test/a", false},
      {1128, "game/start", true},
      {0, "client/report", false},
      {1099, "client/report", false},
      // A payment commit always hears its outcome.
      {1119, "charge/webview/commit", true},
      {1129, "charge/webview/commit", true},
      {1130, "charge/webview/commit", true},
      {1204, "charge/webview/commit", true},
  };
  for (const auto& c : cases) {
    results.clear();
    std::size_t before = http.sent().size();
    // Three attempts are allowed, so the count of one send below shows that a server code ends the
    // request with two still unused.
    Request(c.api, 3)->Post();
    Answer(200, R"({"code":)" + std::to_string(c.code) + R"(,"message":"m"})");
    scene.Step(4);
    EXPECT_EQ(results.size(), c.callback ? 1u : 0u) << c.code << " " << c.api;
    if (c.callback) {
      EXPECT_EQ(results[0]->code, c.code);
    }
    EXPECT_EQ(http.sent().size(), before + 1) << "retried " << c.code;
  }
  EXPECT_TRUE(logs.sink->Contains("签名错误：code=1099 api=test/a"));
  EXPECT_TRUE(logs.sink->Contains("服务器错误：code=1000 api=test/a"));
}

TEST_F(Dispatch, TransportFailuresRetrySilentlyThenReportTheirCode) {
  const std::pair<engine::HttpState, int> states[] = {{engine::HttpState::Error, -4},
                                                      {engine::HttpState::Aborted, -5},
                                                      {engine::HttpState::ConnectionTimedOut, -6},
                                                      {engine::HttpState::TimedOut, -7}};
  for (auto [state, code] : states) {
    results.clear();
    auto r = Request("test/a", 3);
    // Holds the callback back until the attempts run out: with three allowed, two failures leave
    // results empty and the third delivers one response.
    r->CallOnceWhenError = true;
    r->Post();
    Fail(state);
    Fail(state);
    EXPECT_TRUE(results.empty());
    Fail(state);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->code, code);
    EXPECT_NE(results[0]->error.find("result="), std::string::npos);
    scene.Step(4);
    EXPECT_EQ(results.size(), 1u);
  }
}

TEST_F(Dispatch, ACallerIsToldOnceEvenWithAttemptsLeft) {
  // Without CallOnceWhenError the failure is delivered, and then no retry may call again.
  Request("test/a", 3)->Post();
  std::size_t sent = http.sent().size();
  Fail(engine::HttpState::TimedOut);
  scene.Step(4);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->code, -7);
  EXPECT_EQ(http.sent().size(), sent);
}

TEST_F(Dispatch, DecodingFailuresAreRetriedWhenAskedAndReportedOtherwise) {
  struct Case {
    int status;
    std::string body;
    int code;
  };
  // The transport succeeds in these rows and the answer itself is bad: a 500 status gives 100002,
  // cut-off JSON gives 100000 and an empty body gives 100001.
  const Case cases[] = {
      {500, "boom", 100002}, {200, "{\"code\":0,\"data\":", 100000}, {200, "", 100001}};
  for (const auto& c : cases) {
    results.clear();
    auto r = Request("test/a", 2);
    r->CallOnceWhenError = true;
    r->Post();
    Answer(c.status, c.body);
    EXPECT_TRUE(results.empty()) << c.code;
    Answer(c.status, c.body);
    ASSERT_EQ(results.size(), 1u) << c.code;
    EXPECT_EQ(results[0]->code, c.code);
  }
  EXPECT_TRUE(logs.sink->Contains(
      "[test/a]: error=Request Successfully, but server error. Status Code: 500-"));

  // The same code sent by the server itself is logged with the server's error.
  Request("test/a")->Post();
  Answer(200, R"({"code":100002,"error":"gateway said no"})");
  ASSERT_EQ(results.back()->code, 100002);
  EXPECT_TRUE(logs.sink->Contains("gateway said no"));
  // 100002 is also the code the client sets for a bad status, so the log must not describe this
  // 200 answer as one.
  EXPECT_FALSE(logs.sink->Contains("Status Code: 200"));
}

TEST_F(Dispatch, AnUnknownPathAndZippedAnswers) {
  Request("nobody/parses")->Post();
  Answer(200, R"({"code":0})");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->code, 100000);
  EXPECT_EQ(results[0]->error, "[nobody/parses]: error=未注册解析器");

  const std::pair<std::string, int> bodies[] = {
      {HelperFuncs::ZipCompress(R"({"code":1102,"message":"压缩"})"), 1102},
      {R"({"code":1103})", 1103}};
  for (const auto& [body, code] : bodies) {
    results.clear();
    auto r = Request("test/zip");
    r->UseGZipCompress();
    r->Post();
    Answer(200, body);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->code, code);
  }
}

TEST_F(Dispatch, ABusyPathQueuesTheNextRequestInsteadOfDroppingIt) {
  Request("test/a")->Post();
  Request("test/a")->Post();
  EXPECT_EQ(http.sent().size(), 1u);
  EXPECT_EQ(scene.api->waitingCount(), 1u);
  // Last() is still the first request here. The frame stepped after its answer sends the waiting
  // one, which the next Answer then settles.
  Answer(200, R"({"code":0,"message":"first"})");
  ASSERT_EQ(http.sent().size(), 2u);
  Answer(200, R"({"code":0,"message":"second"})");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]->message, "first");
  EXPECT_EQ(results[1]->message, "second");
}

TEST_F(Dispatch, PayCenterFailuresReadAsFailedRecords) {
  std::vector<std::string> texts;
  auto launch = [&] {
    auto r = std::make_shared<NetWorkPayC::QueryOrderRequest>(
        "PC1", [&](const std::string& t) { texts.push_back(t); });
    r->repeatSpace = 0;
    r->Get();
    return r;
  };
  launch();
  Answer(500, "down");
  ASSERT_EQ(texts.size(), 1u);
  // The HTTP failure arrives as text that parses into a record with status 0, which sets it apart
  // from the -1 of unreadable text further down.
  auto failed = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(texts[0]);
  EXPECT_EQ(failed.Status(), 0);
  EXPECT_TRUE(failed.IsFailed());
  EXPECT_EQ(failed.ErrorStringToUser(), "Charge Failed");
  EXPECT_NE(failed.ErrorString().find("Status Code: 500-"), std::string::npos);
  // A failure body that is not UTF-8 still becomes a readable failed record.
  launch();
  // The space after \xfe ends the hex escape; written directly before bad, it would take the
  // letters b, a and d as further digits.
  Answer(502, "\xff\xfe bad gateway");
  ASSERT_EQ(texts.size(), 2u);
  auto binary = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(texts[1]);
  EXPECT_EQ(binary.Status(), 0);
  EXPECT_NE(binary.ErrorString().find("bad gateway"), std::string::npos);

  // No status: failed. Unreadable: failed too, instead of breaking the caller.
  for (const char* text : {R"({"info":"x"})", R"({"status":"one"})", "<html>"}) {
    auto r = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
    EXPECT_EQ(r.Status(), -1) << text;
    EXPECT_TRUE(r.IsFailed());
  }

  // Transport failures: retried up to the count, then silence.
  texts.clear();
  launch();
  // Unlike the 500 above, these failures produce no text for the callback, so code waiting on a
  // pay-center query needs its own way to notice the silence.
  for (int i = 0; i < 5; ++i) Fail(engine::HttpState::TimedOut);
  scene.Step(4);
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(http.Unanswered().size(), 0u);
}

TEST_F(Dispatch, APayCenterQueryForABusyPathWaitsItsTurn) {
  std::vector<std::string> texts;
  for (const char* order : {"PC1", "PC2"}) {
    auto q = std::make_shared<NetWorkPayC::QueryOrderRequest>(
        order, [&](const std::string& t) { texts.push_back(t); });
    // The local pointer is gone after this pass, so whatever holds the waiting request has to keep
    // it alive until its turn.
    q->Get();
  }
  ASSERT_EQ(http.sent().size(), 1u);
  EXPECT_EQ(scene.payc->waitingCount(), 1u);
  Answer(200, "one");
  ASSERT_EQ(http.sent().size(), 2u);
  EXPECT_NE(http.Last()->spec.url.find("order_no=PC2"), std::string::npos);
  Answer(200, "two");
  EXPECT_EQ(texts, (std::vector<std::string>{"one", "two"}));
}

TEST_F(Dispatch, CardDigitsAreForgottenOnceTheLaunchIsDone) {
  auto card = std::make_shared<NetWorkPayC::QueryOrderRequest>("PC1", nullptr);
  card->AddParam("card_number", "4111111111111111");
  card->AddParam("cvc", "4829");
  card->repeatSpace = 0;
  card->Post();
  Fail(engine::HttpState::TimedOut);  // a retry still needs them
  auto value = [&](const std::string& key) {
    for (const auto& [k, v] : card->Params)
      if (k == key) return v;
    return ParamValue("absent");
  };
  EXPECT_EQ(value("card_number").Text(), "4111111111111111");
  // Fail stepped a frame, so the newest request is now the retry; its answer ends the launch and
  // empties both values although card is still held here.
  Answer(200, R"({"status":1})");
  EXPECT_FALSE(value("card_number").hasValue());
  EXPECT_FALSE(value("cvc").hasValue());
}

// Stands outside the fixture, which builds its scene from default settings before a test could
// change the address.
TEST(DispatchStart, APlainHttpBaseAddressIsRefused) {
  LogCapture logs;
  engine::FakeHttpClient http;
  AppSettings s = TestSettings();
  s.payCenterUrl = "http://127.0.0.1:9";  // a file would be refused; set directly here
  StoreScene scene(&http, s);
  // The game-server address is the pay-center one with /api appended, so one plain-HTTP setting
  // gets both refused.
  EXPECT_TRUE(logs.sink->Contains("refusing the game-server address \"http://127.0.0.1:9/api\""));
  EXPECT_TRUE(logs.sink->Contains("refusing the pay-center address"));
  std::vector<int> codes;
  auto r = std::make_shared<NetWork::HttpRequest>(
      [&](const std::shared_ptr<NetWork::Response>& resp) { codes.push_back(resp->code); });
  r->api = "test/a";
  r->Post();
  scene.Step(2);
  EXPECT_TRUE(http.sent().empty());
  // With nothing sent, the caller still hears a failure, under the same -4 as a transport error.
  EXPECT_EQ(codes, (std::vector<int>{-4}));
}

}  // namespace
