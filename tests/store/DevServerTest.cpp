// Both clients against the dev server over verified HTTPS on the loopback address. The server
// runs as its own process with a certificate it makes at start; the client trusts only that.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "DevServerProcess.h"
#include "StoreTestSupport.h"
#include "engine/codec/Crypto.h"
#include "engine/net/CurlHttpClient.h"
#include "store/messages/ChargeCreateRequest.h"
#include "store/messages/ChargeCreateResponse.h"
#include "store/messages/ChargeWebviewCommitRequest.h"
#include "store/messages/ChargeWebviewCommitResponse.h"
#include "store/network/HttpRespCode.h"
#include "store/network/ResponseParser.h"
#include "store/paycenter/LaunchCreditCardRequest.h"
#include "store/paycenter/LaunchCreditCardResponse.h"
#include "store/paycenter/LaunchPaypalRequest.h"
#include "store/paycenter/LaunchPaypalResponse.h"
#include "store/paycenter/QueryOrderRequest.h"
#include "store/paycenter/QueryOrderResponse.h"

extern char** environ;

namespace {
using namespace storetest;
using engine::codec::MessageJson;

constexpr const char* kCard = "4111111111111111";
constexpr const char* kCvc = "4829";

// What the server says it received. Values come back as text whatever type was sent, so a count of
// 7 returns as "7".
struct EchoData {
  std::map<std::string, std::string> params;
  bool encrypted = false;
  std::string transport;
  template <class V>
  void Fields(V& v) {
    v("params", params);
    v("encrypted", encrypted);
    v("transport", transport);
  }
};
struct EchoResponse : NetWork::ResponseWith<EchoResponse, EchoData> {};

// Shared by the suite's tests and null if the start failed; what one test changes in the server is
// undone by the reset in the next Start.
DevServerProcess* server = nullptr;

struct DevServer : ::testing::Test {
  static void SetUpTestSuite() { server = StartSuiteServer(); }
  static void TearDownTestSuite() { StopSuiteServer(server); }

  void SetUp() override {
    // A fatal failure here keeps the test body from running, where the null server would be
    // dereferenced.
    ASSERT_TRUE(server) << "the dev server did not start";
    Start(TestSettings(server->base));
  }
  // Builds a new client and scene for the given settings and resets the server. A test may call it
  // again to go on with other keys; the server keeps the keys it was started with.
  void Start(AppSettings s) {
    s.caFile = server->certPath;
    // The scene holds a bare pointer to the client, so it has to go before the client is replaced.
    scene.reset();
    http = std::make_unique<engine::CurlHttpClient>(engine::CurlHttpOptions{s.caFile});
    scene = std::make_unique<StoreScene>(http.get(), s);
    // Without the log's own masking, so a leaked secret shows in TearDown.
    engine::Log().ClearSecrets();
    NetWork::ResponseParser::Register<EchoResponse>("dev/echo");
    // Comes last because Control waits through RunUntil, which steps the scene and needs the
    // client.
    Control(R"({"reset":true})");
  }
  void TearDown() override {
    scene.reset();
    http.reset();
    // No sink ever sees a secret, a signing text, a card number or a CVC.
    const AppSettings keys = TestSettings();
    // The CVC is looked for together with its field name, in form and in JSON spelling, since its
    // four digits alone could turn up inside a timestamp or an order number.
    const std::string banned[] = {keys.authKey,
                                  keys.payCenterAppSecret,
                                  keys.messageEncryptKey,
                                  keys.payCenterAppKey,
                                  "charge_id=3&name=",
                                  engine::codec::Base64Encode("app_key"),
                                  kCard,
                                  std::string("cvc=") + kCvc,
                                  std::string("\"cvc\":\"") + kCvc};
    // Without this, a capture that recorded nothing would pass the search below.
    EXPECT_FALSE(logs.sink->lines().empty());
    for (const auto& line : logs.sink->lines())
      for (const auto& b : banned) EXPECT_EQ(line.text.find(b), std::string::npos) << line.text;
  }

  // Steps frames (with a little real time for the network) until done() or about 10 s.
  template <class F>
  bool RunUntil(F done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      scene->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more after the last frame, so an answer that arrives in it still counts.
    return done();
  }
  // Sends a request straight through the HTTP client (test driving of the server).
  engine::HttpResult Raw(engine::HttpRequestSpec spec) {
    std::optional<engine::HttpResult> result;
    http->Send(std::move(spec), [&](const engine::HttpResult& r) { result = r; });
    RunUntil([&] { return result.has_value(); });
    // After a timeout the caller gets a default result, so tests check its status or ok() before
    // relying on the body.
    return result.value_or(engine::HttpResult{});
  }
  // Expects the server to accept the body. Tests that want a refusal send their own request.
  void Control(const std::string& json) {
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpRequestSpec::Post;
    spec.url = server->base + "/dev/control";
    spec.headers = {{"Content-Type", "application/json"}};
    spec.rawBody = json;
    EXPECT_TRUE(Raw(spec).ok());
  }
  // Makes the server misbehave for the next requests to one path, then answer normally again:
  // "drop" with times 2 loses two requests and lets the third through. The path has no leading
  // slash, which the server would refuse, and the texts are joined unescaped, so they must not
  // contain quotes.
  void Rule(const std::string& path, const std::string& action, int times = 1, int ms = 0) {
    Control(R"({"rules":[{"path":")" + path + R"(","action":")" + action + R"(","times":)" +
            std::to_string(times) + R"(,"ms":)" + std::to_string(ms) + "}]}");
  }
  void PressPay(const std::string& ref) {
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpRequestSpec::Post;
    spec.url = server->base + "/pay/" + ref + "/confirm";
    spec.form = std::vector<engine::FormField>{};
    auto r = Raw(spec);
    // The server answers the button with a redirect. The client reports the 303 itself and does
    // not follow it.
    EXPECT_EQ(r.status, 303);
  }

  // Sends the request and waits for an answer of type T. An error may arrive as a plain Response,
  // so a failed cast is accepted when the code is not 0 and gives null; a code of 0 with the wrong
  // type fails the test. Callers therefore assert the pointer before using it.
  template <class T = NetWork::Response>
  std::shared_ptr<T> Send(std::shared_ptr<NetWork::HttpRequest> req, bool get = false) {
    std::shared_ptr<NetWork::Response> got;
    req->OnResult = [&](const std::shared_ptr<NetWork::Response>& r) { got = r; };
    get ? req->Get() : req->Post();
    EXPECT_TRUE(RunUntil([&] { return got != nullptr; })) << req->api;
    if (!got) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(got);
    EXPECT_TRUE(typed || got->code != 0) << "code " << got->code << " " << got->error;
    return typed ? typed : nullptr;
  }
  // For tests that expect an error or do not care about the type: the answer is returned as it
  // came, and is null only after a timeout.
  std::shared_ptr<NetWork::Response> SendAny(std::shared_ptr<NetWork::HttpRequest> req) {
    std::shared_ptr<NetWork::Response> got;
    req->OnResult = [&](const std::shared_ptr<NetWork::Response>& r) { got = r; };
    req->Post();
    EXPECT_TRUE(RunUntil([&] { return got != nullptr; })) << req->api;
    return got;
  }
  // The pay center's answer is delivered as unparsed text, which callers pass to ToObject. The
  // optional tells an empty answer from none yet; a timeout also ends as an empty text.
  std::string SendPayC(std::shared_ptr<NetWorkPayC::PayCenterRequest> req, bool get = false) {
    std::optional<std::string> got;
    req->OnResult = [&](const std::string& t) { got = t; };
    get ? req->Get() : req->Post();
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); })) << req->api;
    return got.value_or("");
  }
  std::shared_ptr<NetWork::HttpRequest> Echo() {
    auto r = std::make_shared<NetWork::HttpRequest>(nullptr);
    r->api = "dev/echo";
    return r;
  }

  // Members are destroyed in reverse order, so the scene goes first, then the client it points to,
  // and the log capture outlives both.
  LogCapture logs;
  std::unique_ptr<engine::CurlHttpClient> http;
  std::unique_ptr<StoreScene> scene;
};

TEST_F(DevServer, SignedFormPostCreatesAnOrderAndTheCommitSeesItPaid) {
  auto created = Send<NetWork::ChargeCreateResponse>(
      std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 3, nullptr));
  ASSERT_TRUE(created);
  EXPECT_EQ(created->code, 0);
  const auto& d = created->data;
  EXPECT_EQ(d.order_id.rfind("paypal_", 0), 0u);
  EXPECT_EQ(d.charge_id, 3);
  EXPECT_EQ(d.url, server->base + "/pay/" + d.order_id);
  EXPECT_EQ(d.monitor.sub_string, std::vector<std::string>{"#grimward-pay-end"});
  EXPECT_FALSE(d.IsInRisk());

  // This unpaid answer is also the one the "repeat" rule plays back further down, so it has to be
  // fetched before the payment.
  auto before = Send<NetWork::ChargeWebviewCommitResponse>(
      std::make_shared<NetWork::ChargeWebviewCommitRequest>(d.order_id, "", "", nullptr));
  ASSERT_TRUE(before);
  EXPECT_EQ(before->data.status, 0);
  PressPay(d.order_id);
  // A repeated (stale) answer still says unpaid; the next fresh one says paid.
  Rule("api/charge/webview/commit", "repeat");
  auto stale = Send<NetWork::ChargeWebviewCommitResponse>(
      std::make_shared<NetWork::ChargeWebviewCommitRequest>(d.order_id, "", "", nullptr));
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->data.status, 0);
  // The rule was good for one request, so this answer is made afresh: the status goes from 0 to 3.
  auto after = Send<NetWork::ChargeWebviewCommitResponse>(
      std::make_shared<NetWork::ChargeWebviewCommitRequest>(d.order_id, server->base + "/done",
                                                            "a=1", nullptr));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->data.status, 3);
  EXPECT_EQ(after->data.order_id, d.order_id);
}

TEST_F(DevServer, JsonGetMultipartAndEnvelopeReachTheServerIntact) {
  // The transport is the name the server gives to the way the request reached it, so a request
  // that silently took another route fails even if its values arrive.
  struct Case {
    const char* transport;
    bool json, encrypt, get, file;
    std::string value;
  };
  // The values hold characters that their transport must escape, such as & # ? = and % in a query.
  // The 300-character value has no file and still goes as multipart, so length alone is enough to
  // leave the plain form.
  const Case cases[] = {
      {"form", false, false, false, false, "plain & simple = 1"},
      {"json", true, false, false, false, "Thanh toán & 支付"},
      {"envelope", true, true, false, false, "secret body #1"},
      {"get", false, false, true, false, "a&b q#d?e=f%"},
      {"multipart", false, false, false, false, std::string(300, 'm')},
      {"multipart", false, false, false, true, "with a file"},
  };
  for (const auto& c : cases) {
    auto req = Echo();
    req->useRawData = c.json;
    // A zero byte and 0xff show that the file is not handled as text.
    if (c.file) req->AddFile({0x00, 0xff, 0x10});
    // Called before the parameters are added, and they still end up inside the envelope.
    if (c.encrypt) req->UseEncrypt();
    req->AddParam("note", c.value);
    req->AddParam("count", 7);
    auto echo = Send<EchoResponse>(req, c.get);
    ASSERT_TRUE(echo) << c.transport;
    EXPECT_EQ(echo->code, 0) << c.transport << " " << echo->error;
    EXPECT_EQ(echo->data.transport, c.transport);
    EXPECT_EQ(echo->data.encrypted, c.encrypt);
    EXPECT_EQ(echo->data.params["note"], c.value) << c.transport;
    EXPECT_EQ(echo->data.params["count"], "7");
  }
}

TEST_F(DevServer, WrongSecretsAreRefusedByBothServers) {
  AppSettings wrong = TestSettings(server->base);
  wrong.authKey = "not-the-auth-key-000";
  wrong.payCenterAppSecret = "not-the-paycenter-secret-0000000";
  // The reset inside Start still works with wrong keys, because control requests carry no
  // signature.
  Start(wrong);
  auto refused = SendAny(std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 3, nullptr));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, NetWork::HttpRespCode::SignError);
  EXPECT_EQ(refused->message, "SignError");
  // The pay center reports the refusal in an error object of its own, with code 401 and a text for
  // the user, where the game server uses the code and message of its normal answer.
  auto text = SendPayC(std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr));
  auto launch = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(text);
  EXPECT_TRUE(launch.IsFailed());
  EXPECT_EQ(launch.error->error_code, 401);
  EXPECT_EQ(launch.ErrorStringToUser(), "signature mismatch");
}

TEST_F(DevServer, BodiesOfTheWrongShapeAreAnsweredAndTheServerStaysUp) {
  // Posts a handwritten body with no signature, which the request classes would not produce.
  auto raw = [&](const std::string& path, const std::string& json) {
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpRequestSpec::Post;
    spec.url = server->base + path;
    spec.headers = {{"Content-Type", "application/json"}};
    spec.rawBody = json;
    return Raw(spec);
  };
  // The stamp and the signature have the wrong types. The HTTP request still succeeds, and the
  // refusal is in the code of the body.
  auto envelope = raw("/api/dev/echo", R"({"encrypted":1,"timestamp":1,"signature":2})");
  ASSERT_TRUE(envelope.ok()) << envelope.error;
  EXPECT_EQ(MessageJson::parse(envelope.body)["code"], NetWork::HttpRespCode::SignError);
  EXPECT_EQ(raw("/dev/control", "[1]").status, 400);
  // A reset that is not a boolean and a list entry that is not an object are tolerated, but the
  // rule below without a usable path is refused.
  EXPECT_TRUE(raw("/dev/control", R"({"reset":"yes","rules":[1,{"path":"a","times":"x"}]})").ok());
  EXPECT_EQ(raw("/dev/control", R"({"rules":[{"path":2}]})").status, 400)
      << "a rule without a path";

  // Texts that are not UTF-8, in a signed value and in the path, are answered too.
  auto odd = Echo();
  odd->api = "dev/\xff";
  // The parser goes by path, so the odd one is registered before its answer comes back.
  NetWork::ResponseParser::Register<NetWork::Response>(odd->api);
  auto unknown = SendAny(odd);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->code, NetWork::HttpRespCode::ServerError);

  // A signed stamp at the end of the range is out of the window, not an overflow.
  auto ancient = Echo();
  // The fixed stamp replaces the current time. Subtracting the smallest 64-bit value from now
  // would overflow, so the server must compare without doing that.
  ancient->SetNotUpdateTimestamp(std::numeric_limits<std::int64_t>::min());
  auto refused = SendAny(ancient);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, NetWork::HttpRespCode::SignError);
  EXPECT_EQ(refused->error, "timestamp out of window");

  auto alive = Send<EchoResponse>(Echo());
  ASSERT_TRUE(alive);
  EXPECT_EQ(alive->code, 0);
}

TEST_F(DevServer, AServerTheClientDoesNotTrustIsNeverTalkedTo) {
  AppSettings s = TestSettings(server->base);
  scene.reset();
  http = std::make_unique<engine::CurlHttpClient>();  // the system's CAs only
  scene = std::make_unique<StoreScene>(http.get(), s);
  auto r = SendAny(std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 3, nullptr));
  ASSERT_TRUE(r);
  // The connection fails at the certificate, so this code comes from the client and not from an
  // answer.
  EXPECT_EQ(r->code, NetWork::HttpRespCode::Error) << r->error;
}

TEST_F(DevServer, TimeOutsDropsAndBadAnswersMapToTheirCodes) {
  // The answer is held for 2500 ms, longer than the timeout set on the request.
  Rule("api/dev/echo", "delay", 1, 2500);
  auto slow = Echo();
  slow->timeout = 1;
  auto late = SendAny(slow);
  ASSERT_TRUE(late);
  EXPECT_EQ(late->code, NetWork::HttpRespCode::TimedOut) << late->error;

  // Two dropped connections, retried silently; the third attempt gets through.
  Rule("api/dev/echo", "drop", 2);
  auto dropped = Echo();
  dropped->repeat = 3;
  dropped->repeatSpace = 0;
  // SendAny stops waiting at the first callback, so a failure reported between two attempts would
  // be taken for the final answer.
  dropped->CallOnceWhenError = true;
  auto through = SendAny(dropped);
  ASSERT_TRUE(through);
  EXPECT_EQ(through->code, 0);
  // The counter started at 3 and is used up by the time the answer is delivered.
  EXPECT_EQ(dropped->repeat, 0);

  const std::pair<const char*, int> answers[] = {{"status500", 100002}, {"badjson", 100000}};
  for (auto [action, code] : answers) {
    Rule("api/dev/echo", action);
    auto r = SendAny(Echo());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, code) << action;
  }
  auto unknown =
      SendAny(std::make_shared<NetWork::ChargeWebviewCommitRequest>("gs_0", "", "", nullptr));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->code, NetWork::HttpRespCode::CommonErrorCode);
}

TEST_F(DevServer, PayCenterLaunchPayAndQueryThroughPayingToPaid) {
  auto launch = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
  launch->AddParam("app_order_id", "2024-3-7-1709802301250-123456-23456");
  launch->AddParam("amount", 4.99);
  launch->AddParam("callback_url", "http://");
  launch->AddParam("currency", "USD");
  auto launched =
      NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(SendPayC(launch));
  ASSERT_FALSE(launched.IsFailed()) << launched.ErrorString();
  EXPECT_EQ(launched.data.step, "webview");
  EXPECT_EQ(launched.data.app_order_id, "2024-3-7-1709802301250-123456-23456");
  const std::string order = launched.data.order_no;
  EXPECT_EQ(launched.data.url, server->base + "/pay/" + order);

  // Asks for the order by GET, passing on the status the client last knew, and parses the answer.
  auto query = [&](int payStatus) {
    auto q = std::make_shared<NetWorkPayC::QueryOrderRequest>(order, nullptr);
    q->AddParam("pay_status", payStatus);
    return NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
        SendPayC(q, true));
  };
  EXPECT_EQ(query(0).data.status, 0);
  PressPay(order);
  // Applies to one query, so the order is seen at 1 first and at 3 on the next call.
  Rule("api/v1/client/orders/query", "paying");
  EXPECT_EQ(query(1).data.status, 1);
  auto paid = query(1);
  EXPECT_EQ(paid.data.status, static_cast<int>(NetWorkPayC::QueryOrderState::PaySuccess));
  EXPECT_EQ(paid.data.order_no, order);
  EXPECT_EQ(paid.data.amount, "4.99");

  // A dropped query is retried with a fresh timestamp and signature and still answered.
  Rule("api/v1/client/orders/query", "drop", 2);
  auto q = std::make_shared<NetWorkPayC::QueryOrderRequest>(order, nullptr);
  // No pause between attempts, which keeps the test short.
  q->repeatSpace = 0;
  auto again =
      NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(SendPayC(q, true));
  EXPECT_EQ(again.data.status, 3);
  EXPECT_EQ(q->repeat, 2);

  Rule("api/v1/client/orders/query", "status500");
  auto down = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
      SendPayC(std::make_shared<NetWorkPayC::QueryOrderRequest>(order, nullptr), true));
  // The failed answer carries no order, so Status() falls back to 0, the number an unpaid order
  // also has. A caller must look at the error to tell them apart.
  EXPECT_EQ(down.Status(), 0);
  EXPECT_EQ(down.ErrorStringToUser(), "Charge Failed");
}

// This test sends the card number and the CVC, so the log search in TearDown covers them on their
// way through the client.
TEST_F(DevServer, CardLaunchDeliversDecipherablePageScripts) {
  auto card = std::make_shared<NetWorkPayC::LaunchCreditCardRequest>(nullptr);
  for (auto [k, v] : {std::pair<const char*, const char*>{"app_order_id", "A-1"},
                      {"amount", "10"},
                      {"callback_url", "https://return.example.invalid/"},
                      {"currency", "USD"},
                      {"country", "US"},
                      {"card_number", kCard},
                      {"cvc", kCvc},
                      {"year", "2030"},
                      {"month", "12"},
                      {"first_name", "Ada"},
                      {"last_name", "Lovelace"},
                      {"email", "ada@example.invalid"},
                      {"white_list", "0"}})
    card->AddParam(k, v);
  card->useRawData = true;
  auto launched = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchCreditCardResponse>(
      SendPayC(card));
  ASSERT_FALSE(launched.IsFailed()) << launched.ErrorString();
  auto scripts = launched.data.HelperToJavaScript();
  // Fatal, because the lines below index the first script.
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].sub_string, "/pay/");
  EXPECT_EQ(scripts[0].script, "function all() { document.title = 'card page'; }");
}

// The values break UTF-8 in different ways: a sequence cut short, an overlong form, a surrogate, a
// code point past the last one and a byte that never occurs. The last literal is split because the
// b would otherwise be read as part of the hex escape.
TEST_F(DevServer, AFormValueThatIsNotUtf8IsRefusedNotReplaced) {
  // What the server would use after a replacement differs from what was signed.
  const char* cut[] = {"Jos\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                       ("a\xff"
                        "b")};
  for (bool get : {false, true}) {
    for (const char* value : cut) {
      auto req = Echo();
      req->AddParam("note", value);
      req->isGet = get;
      auto r = SendAny(req);
      ASSERT_TRUE(r);
      EXPECT_EQ(r->code, NetWork::HttpRespCode::SignError) << (get ? "get" : "form");
      // A bad signature has the same code, so the text is what shows that the value itself was
      // refused.
      EXPECT_EQ(r->error, "a parameter is not UTF-8");
    }
  }
  auto fine = Echo();
  fine->AddParam("note", "Jos\xc3\xa9 \xf0\x9f\x92\xb0");
  auto echo = Send<EchoResponse>(fine);
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->code, 0);
  // Two-byte and four-byte characters pass through unchanged.
  EXPECT_EQ(echo->data.params["note"], "Jos\xc3\xa9 \xf0\x9f\x92\xb0");
}

TEST_F(DevServer, JsonBodiesAboveTheCapGet413) {
  auto post = [&](std::size_t size) {
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpRequestSpec::Post;
    spec.url = server->base + "/api/dev/echo";
    spec.headers = {{"Content-Type", "application/json"}};
    spec.rawBody = R"({"note":")" + std::string(size, 'x') + R"("})";
    return Raw(spec);
  };
  // 2 MiB of filler is refused by its size, with an HTTP status and not a code in the body.
  EXPECT_EQ(post(2u << 20).status, 413);
  // 1048576 - 64 = 1048512 filler characters plus 11 for the JSON around them make 1048523 bytes,
  // just below 1 MiB.
  EXPECT_EQ(post((1u << 20) - 64).status, 200);  // under the cap: read (and refused unsigned)
  auto alive = Send<EchoResponse>(Echo());
  ASSERT_TRUE(alive);
  EXPECT_EQ(alive->code, 0);
}

TEST_F(DevServer, PayCenterLaunchesNeedAFreshOrderIdAndAPrice) {
  // A null argument leaves the parameter out altogether, which is not the same as sending it
  // empty.
  auto launch = [&](const char* orderId, const char* amount) {
    auto r = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
    if (orderId) r->AddParam("app_order_id", orderId);
    if (amount) r->AddParam("amount", amount);
    r->AddParam("callback_url", "http://");
    r->AddParam("currency", "USD");
    return NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(SendPayC(r));
  };
  // The server outlives a single test, so the clock's milliseconds keep this id from meeting one
  // already used.
  const std::string id = "2026-1-2-1767312000000-123456-" + std::to_string(RealUnixMs());
  auto first = launch(id.c_str(), "4.99");
  EXPECT_FALSE(first.IsFailed()) << first.ErrorString();
  // A used id gives 409 even with another amount. The price rows add a suffix to make their ids
  // new, so that 400 is for the amount: negative, not a number, missing or with an exponent. The
  // empty id stands for none at all.
  struct Case {
    std::string orderId;
    const char* amount;
    int code;
  } cases[] = {
      {id, "4.99", 409},       {id, "10", 409},           {id + "-b", "-1", 400},
      {id + "-c", "abc", 400}, {id + "-d", nullptr, 400}, {id + "-e", "1e3", 400},
      {"", "4.99", 400},
  };
  for (const auto& c : cases) {
    auto r = launch(c.orderId.empty() ? nullptr : c.orderId.c_str(), c.amount);
    EXPECT_TRUE(r.IsFailed()) << c.orderId << " " << (c.amount ? c.amount : "(none)");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->error_code, c.code) << c.orderId;
  }
}

TEST_F(DevServer, OnlyAPlainChargeMethodAndChannelMakeAnOrder) {
  // A bad method is answered with 1000 and a bad channel with 20001. Underscores are allowed in
  // both, as the last row shows.
  struct Case {
    const char* api;
    const char* channel;
    int code;
  } cases[] = {
      {"charge/create/%2E%2E/dev/echo", "paypal", 1000},
      {"charge/create/a/b", "paypal", 1000},
      {"charge/create/Card", "paypal", 1000},
      {"charge/create/", "pay/../x", 20001},
      {"charge/create/", "", 20001},
      {"charge/create/web_pay", "cash_app", 0},
  };
  for (const auto& c : cases) {
    // The empty method gets past the client's own check. The path is then overwritten, so that it
    // is the server that has to refuse it.
    auto req = std::make_shared<NetWork::ChargeCreateRequest>("", c.channel, 3, nullptr);
    req->api = c.api;
    NetWork::ResponseParser::Register<NetWork::ChargeCreateResponse>(req->api);
    auto r = SendAny(req);
    ASSERT_TRUE(r) << c.api;
    EXPECT_EQ(r->code, c.code) << c.api << " " << c.channel << " " << r->error;
  }
  // On the client a method outside [a-z_] is never sent, and the caller hears why.
  for (const char* method : {"../dev/echo", "a/b", "Card"}) {
    // Here the method goes through the constructor, so the client refuses it before anything
    // reaches the server.
    auto r = SendAny(std::make_shared<NetWork::ChargeCreateRequest>(method, "paypal", 3, nullptr));
    ASSERT_TRUE(r) << method;
    EXPECT_EQ(r->code, NetWork::HttpRespCode::Error) << method;
    EXPECT_NE(r->error.find("refused charge method"), std::string::npos) << r->error;
  }
}

TEST_F(DevServer, OrdersAnswerOnlyTheirOwnServerAndUser) {
  auto created = Send<NetWork::ChargeCreateResponse>(
      std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 3, nullptr));
  ASSERT_TRUE(created);
  auto launch = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
  launch->AddParam("app_order_id", "owner-" + std::to_string(RealUnixMs()));
  launch->AddParam("amount", 5.0);
  launch->AddParam("callback_url", "http://");
  launch->AddParam("currency", "USD");
  auto launched =
      NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(SendPayC(launch));
  ASSERT_FALSE(launched.IsFailed());

  // A user id of 0 asks as the scene's own user; another value asks as that user.
  auto query = [&](const std::string& ref, int userId) {
    auto q = std::make_shared<NetWorkPayC::QueryOrderRequest>(ref, nullptr);
    // The request has already filled in its user id, so the value is replaced in place; adding it
    // again would send two.
    for (auto& [k, v] : q->Params)
      if (k == "app_user_id" && userId) v = userId;
    return NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(
        SendPayC(q, true));
  };
  EXPECT_FALSE(query(launched.data.order_no, 0).IsFailed());
  auto stranger = query(launched.data.order_no, scene->settingsObject->userId + 1);
  EXPECT_TRUE(stranger.IsFailed());
  // The same 404 as for an order of the other server, so the answer does not tell a stranger that
  // the order exists.
  EXPECT_EQ(stranger.error->error_code, 404);
  EXPECT_EQ(query(created->data.order_id, 0).error->error_code, 404) << "a game-server order";

  // The other direction: the game server answers for a pay-center order as it does for one it has
  // never heard of.
  auto commit = SendAny(std::make_shared<NetWork::ChargeWebviewCommitRequest>(
      launched.data.order_no, "", "", nullptr));
  ASSERT_TRUE(commit);
  EXPECT_EQ(commit->code, NetWork::HttpRespCode::CommonErrorCode) << "a pay-center order";
}

TEST_F(DevServer, ControlRulesWithALeadingSlashOrNoTimesAreRefused) {
  // Returns the status without expecting success, which Control would insist on.
  auto control = [&](const std::string& json) {
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpRequestSpec::Post;
    spec.url = server->base + "/dev/control";
    spec.headers = {{"Content-Type", "application/json"}};
    spec.rawBody = json;
    return Raw(spec).status;
  };
  // Rule paths are written without the leading slash, so this one is refused at once and not kept
  // as a rule.
  EXPECT_EQ(control(R"({"rules":[{"path":"/api/dev/echo","action":"status500"}]})"), 400);
  EXPECT_EQ(control(R"({"rules":[{"path":"api/dev/echo","action":"status500","times":0}]})"), 400);
  EXPECT_EQ(control(R"({"rules":[{"path":"api/dev/echo","action":"drop","times":-3}]})"), 400);
  EXPECT_EQ(control(R"({"rules":[{"path":"","action":"drop"}]})"), 400);
  // A refused list adds none of its rules, so the echo still answers.
  EXPECT_EQ(control(R"({"rules":[{"path":"api/dev/echo","action":"status500"},)"
                    R"({"path":"/x","action":"drop"}]})"),
            400);
  auto alive = Send<EchoResponse>(Echo());
  ASSERT_TRUE(alive);
  EXPECT_EQ(alive->code, 0);

  // The test's own files live in a folder nobody else can read.
  auto perms = std::filesystem::status(TempDir()).permissions();
  // The mask keeps the owner, group and other bits, and only the owner's may be set.
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  // The settings file holds the test's keys, so it has to be inside that folder.
  EXPECT_EQ(std::filesystem::path(server->settingsPath).parent_path(), TempDir());
}

}  // namespace
