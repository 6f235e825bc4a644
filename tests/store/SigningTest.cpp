// What goes on the wire: URLs, forms, JSON bodies, the envelope and both signatures, checked
// against digests and ciphers computed by the openssl and Python command-line tools.

#include <gtest/gtest.h>

#include <clocale>

#include "StoreTestSupport.h"
#include "engine/codec/Crypto.h"
#include "engine/net/FakeHttpClient.h"
#include "store/common/DebugLog.h"
#include "store/messages/ChargeCreateRequest.h"
#include "store/messages/ChargeWebviewCommitRequest.h"
#include "store/network/Response.h"
#include "store/paycenter/LaunchPaypalRequest.h"
#include "store/paycenter/QueryOrderRequest.h"

namespace {
using namespace storetest;
using engine::codec::MessageJson;

// The text travels through a file, not the command line, so ampersands, quotes and question marks
// in it never reach the shell. With -r openssl prints the digest first and the file name after it,
// and cut keeps the digest. Each call overwrites the same file, which works because Shell waits
// for the command to end.
std::string Sha1Cli(const std::string& text) {
  return Shell("openssl sha1 -r " + WriteTemp("sha1.txt", text) + " | cut -d' ' -f1");
}
std::string Md5Cli(const std::string& text) {
  return Shell("openssl md5 -r " + WriteTemp("md5.txt", text) + " | cut -d' ' -f1");
}
// -w0 stops base64 from wrapping long output; Shell strips line ends only at the end of the text,
// so a wrap in the middle would stay in the result.
std::string B64Cli(const std::string& text) {
  return Shell("base64 -w0 " + WriteTemp("b64.txt", text));
}

// The map gives lookup by name but loses the sending order and keeps only the last of two equal
// names; order, when given, receives each name as sent. The form is dereferenced unchecked, so
// call this only for a request whose body is a form.
std::map<std::string, std::string> Form(const engine::HttpRequestSpec& spec,
                                        std::vector<std::string>* order = nullptr) {
  std::map<std::string, std::string> out;
  for (const auto& f : *spec.form) {
    out[f.name] = f.value;
    if (order) order->push_back(f.name);
  }
  return out;
}

// Pins server time for every test: it is set to 1700000000 while clock is 0, so raising clock to
// 30 makes later requests read 1700000030. Member order matters, since members are destroyed in
// reverse: scene holds a pointer to http and must go first, and logs outlives both.
struct Signing : ::testing::Test {
  Signing() {
    // Installed before the scene is built, because the StoreScene constructor already resets the
    // time tool and steps the world once.
    ServerTimeTool::realtimeSource = [this] { return clock; };
    scene = std::make_unique<StoreScene>(&http);
    ServerTimeTool::Reset();
    // Must follow the construction of the scene, whose constructor calls Reset itself.
    ServerTimeTool::Set(1700000000);
    // Pay center requests carry this id as app_user_id, so it is part of their signed text.
    scene->settingsObject->userId = 12345;
  }
  // The source is static and its lambda captures this fixture, so it must be cleared before the
  // fixture's memory goes away.
  ~Signing() override { ServerTimeTool::realtimeSource = nullptr; }
  double clock = 0;
  LogCapture logs;
  engine::FakeHttpClient http;
  std::unique_ptr<StoreScene> scene;
  const AppSettings keys = TestSettings();
};

TEST_F(Signing, FormPostSignsTheSortedPairsWithTheAuthKey) {
  auto req = std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 3, nullptr);
  req->Post();
  const auto* sent = http.Last();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->spec.url, "https://127.0.0.1:9/api/charge/create/");
  EXPECT_EQ(sent->spec.method, engine::HttpRequestSpec::Post);
  EXPECT_EQ(sent->spec.timeoutSeconds, 15);
  std::vector<std::string> order;
  auto form = Form(sent->spec, &order);
  // The wire order is name before charge_id, while the signed text below puts charge_id first:
  // sorting affects only what is hashed, not what is sent.
  EXPECT_EQ(order, (std::vector<std::string>{"name", "charge_id", "timestamp", "signature"}));
  EXPECT_EQ(form["timestamp"], "1700000000");
  // The key follows the last value directly, with no ampersand or name of its own.
  EXPECT_EQ(form["signature"],
            Sha1Cli("charge_id=3&name=paypal&timestamp=1700000000" + keys.authKey));
  EXPECT_EQ(sent->spec.headers,
            (std::vector<std::pair<std::string, std::string>>{{"EngineVer", "grimward-engine 0.1"},
                                                              {"AppVer", "1.0.0"},
                                                              {"AppPlatform", "EditorLinux"}}));
  // The hashed text holds the secret and is not kept.
  EXPECT_TRUE(req->signature.empty());
}

// The two empty arguments must add no field at all, not even an empty one, because an empty pair
// would change the signed text too. That leaves order_id, timestamp and signature.
TEST_F(Signing, CommitWithoutExtrasCarriesOnlyTheOrder) {
  auto req = std::make_shared<NetWork::ChargeWebviewCommitRequest>("paypal_7", "", "", nullptr);
  req->Post();
  auto form = Form(http.Last()->spec);
  EXPECT_EQ(form.size(), 3u);
  EXPECT_EQ(form["order_id"], "paypal_7");
  EXPECT_EQ(form["signature"], Sha1Cli("order_id=paypal_7&timestamp=1700000000" + keys.authKey));
  EXPECT_EQ(http.Last()->spec.timeoutSeconds, 150);
}

// The note is signed as a&b q#d?e=f% but sent percent-encoded. picture_url is encoded before
// signing, so x%26y stands in both the hashed text and the URL, and it must not be encoded again
// to x%2526y.
TEST_F(Signing, GetEscapesValuesButSignsThemPlainExceptPictures) {
  auto req = std::make_shared<NetWork::HttpRequest>(nullptr);
  req->api = "dev/echo";
  req->AddParam("note", "a&b q#d?e=f%");
  req->AddParam("picture_url", "x&y");
  req->Get();
  std::string sig =
      Sha1Cli("note=a&b q#d?e=f%&picture_url=x%26y&timestamp=1700000000" + keys.authKey);
  EXPECT_EQ(http.Last()->spec.url,
            "https://127.0.0.1:9/api/dev/echo?signature=" + sig +
                "&note=a%26b%20q%23d%3Fe%3Df%25&picture_url=x%26y&timestamp=1700000000");
  EXPECT_EQ(http.Last()->spec.method, engine::HttpRequestSpec::Get);
}

// Comparing the whole body as text, not as parsed JSON, pins both the member order and the quotes:
// 3 becomes "3" and 4.99 becomes "4.99". Members keep the order they were added, while the hash
// still covers the sorted pairs.
TEST_F(Signing, JsonPostWritesEveryValueAsTextAndSignsLast) {
  auto req = std::make_shared<NetWork::HttpRequest>(nullptr);
  req->api = "dev/echo";
  req->useRawData = true;
  req->AddParam("name", "paypal");
  req->AddParam("charge_id", 3);
  req->AddParam("price", 4.99);
  req->Post();
  const auto& spec = http.Last()->spec;
  ASSERT_TRUE(spec.rawBody);
  EXPECT_EQ(*spec.rawBody,
            R"({"name":"paypal","charge_id":"3","price":"4.99","timestamp":"1700000000",)"
            R"("signature":")" +
                Sha1Cli("charge_id=3&name=paypal&price=4.99&timestamp=1700000000" + keys.authKey) +
                "\"}");
  EXPECT_EQ(spec.headers.front(),
            (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
}

// Two signatures are checked: the outer one covers the encrypted text and the timestamp, the inner
// one travels inside the ciphertext and covers the request's own pairs. UseEncrypt alone selects
// the raw body; useRawData is not set here.
TEST_F(Signing, EnvelopeOpensWithStandardToolsAndIsSignedOverItsText) {
  auto req = std::make_shared<NetWork::HttpRequest>(nullptr);
  req->api = "dev/echo";
  req->UseEncrypt();
  req->AddParam("order_id", "paypal_7");
  req->Post();
  auto envelope = MessageJson::parse(*http.Last()->spec.rawBody);
  std::vector<std::string> members;
  for (auto it = envelope.begin(); it != envelope.end(); ++it) members.push_back(it.key());
  // This order is not alphabetical, so the check relies on MessageJson keeping members in the
  // order they were parsed.
  EXPECT_EQ(members, (std::vector<std::string>{"encrypted", "timestamp", "signature"}));
  // The envelope's timestamp is a JSON number, unlike the quoted one in the inner body.
  ASSERT_TRUE(envelope["timestamp"].is_number_integer());
  const std::string enc = envelope["encrypted"];
  EXPECT_EQ(envelope["signature"],
            Sha1Cli("encrypted=" + enc + "&timestamp=1700000000" + keys.authKey));

  // Base64 -> zlib (Python) -> AES text -> openssl, first block as the IV.
  std::string aesText = Shell(
      "python3 -c \"import base64,zlib,sys;sys.stdout.write(zlib."
      "decompress(base64.b64decode(open('" +
      WriteTemp("env.b64", enc) + "').read())).decode())\"");
  std::string hexCipher = Shell("base64 -d " + WriteTemp("aes.b64", aesText) + " | xxd -p -c 0");
  // 64 hex digits are 32 bytes, the IV plus one cipher block. The inner body needs more than one
  // block, and stopping here keeps the substr calls below within range.
  ASSERT_GT(hexCipher.size(), 64u);
  // openssl takes the key as hex: the 16 characters become 32 digits, the 128 bits that
  // aes-128-cbc needs.
  std::string keyHex = Shell("printf %s '" + keys.messageEncryptKey + "' | xxd -p -c 0");
  // The first 32 hex digits are the 16-byte IV, passed by -iv and cut from the input; the rest is
  // turned back into bytes and decrypted. openssl removes the block padding itself, so the result
  // compares equal to the plain JSON.
  std::string inner = Shell("printf %s " + hexCipher.substr(32) +
                            " | xxd -r -p | openssl enc -d "
                            "-aes-128-cbc -K " +
                            keyHex + " -iv " + hexCipher.substr(0, 32));
  EXPECT_EQ(inner, R"({"order_id":"paypal_7","timestamp":"1700000000","signature":")" +
                       Sha1Cli("order_id=paypal_7&timestamp=1700000000" + keys.authKey) + "\"}");
  EXPECT_TRUE(req->encryptSignature.empty());
}

// Key and value are each encoded alone and joined with no equals sign: amount and 10 give
// YW1vdW50MTA=&. The last pair gets its ampersand as well, so the secret follows an ampersand
// here, unlike in the game's signature.
TEST_F(Signing, PayCenterSignsBase64PairsEachEndedByAnAmpersand) {
  auto req = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
  req->AddParam("amount", 10);
  req->Post();
  auto form = Form(http.Last()->spec);
  EXPECT_EQ(http.Last()->spec.url, "https://127.0.0.1:9/api/v1/payments/paypal");
  // The nonce cannot be predicted, so it is read back from the sent form and fed into the expected
  // text.
  const std::string nonce = form["nonce"];
  EXPECT_EQ(nonce.size(), 16u);
  std::string text;
  // The list is written in sorted key order by hand; a new parameter must be put at its sorted
  // place or the digests differ.
  for (auto [k, v] : {std::pair<std::string, std::string>{"amount", "10"},
                      {"app_key", keys.payCenterAppKey},
                      {"app_user_id", "12345"},
                      {"nonce", nonce},
                      {"timestamp", "1700000000"}})
    text += B64Cli(k) + B64Cli(v) + "&";
  EXPECT_EQ(form["signature"], Md5Cli(text + keys.payCenterAppSecret));
  EXPECT_TRUE(http.Last()->spec.headers.empty());  // no default headers on this path
  EXPECT_EQ(http.Last()->spec.timeoutSeconds, 30);
}

// The byte c3 opens a two-byte UTF-8 character whose second byte is missing. Both writers must
// replace it with U+FFFD, the bytes ef bf bd, and still send the request.
TEST_F(Signing, JsonBodiesWithBytesThatAreNotUtf8AreStillWritten) {
  // A text cut inside a character must not throw out of the writer.
  auto game = std::make_shared<NetWork::HttpRequest>(nullptr);
  game->api = "dev/echo";
  game->useRawData = true;
  game->AddParam("first_name", "Jos\xc3");
  game->Post();
  auto pay = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
  pay->useRawData = true;
  pay->AddParam("first_name", "Jos\xc3");
  pay->Post();
  ASSERT_EQ(http.sent().size(), 2u);
  for (const auto& s : http.sent())
    EXPECT_EQ(MessageJson::parse(*s.spec.rawBody)["first_name"], "Jos\xef\xbf\xbd");
}

// Unlike the game's JSON, which quotes every value, this body keeps numbers and booleans as such.
// The dump calls matter because 10 and 10.0 compare equal as JSON numbers but differ as text.
TEST_F(Signing, PayCenterJsonKeepsValueTypes) {
  auto req = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
  req->useRawData = true;
  req->AddParam("amount", 10.0);
  req->AddParam("price", 4.99);
  req->AddParam("white_list", true);
  req->AddParam("currency", "USD");
  // Widened to double, 4.99f is about 4.98999977, which is what a plain conversion would write.
  req->AddParam("fee", 4.99f);
  req->AddParam("cap", 100000.0f);
  req->Post();
  auto body = MessageJson::parse(*http.Last()->spec.rawBody);
  EXPECT_EQ(body["app_user_id"], 12345);
  EXPECT_EQ(body["amount"].dump(), "10.0");
  EXPECT_EQ(body["price"].dump(), "4.99");
  // A float is written with the digits it is signed with, not its widened binary value.
  EXPECT_EQ(body["fee"].dump(), "4.99");
  EXPECT_EQ(body["cap"].dump(), "100000.0");
  EXPECT_EQ(body["white_list"], true);
  EXPECT_EQ(body["currency"], "USD");
  EXPECT_EQ(body.back(), body["signature"]);
}

// Requests land in sent() as game, pay, game retry, pay retry, and the indexes below depend on
// that order. The game's retry repeats its old timestamp, while the pay center's takes the new
// time and is signed again with the same nonce.
TEST_F(Signing, RetriesKeepTheGameTimestampButRefreshThePayCenterOne) {
  auto game = std::make_shared<NetWork::HttpRequest>(nullptr);
  game->api = "dev/echo";
  game->repeat = 2;
  game->repeatSpace = 0;
  game->CallOnceWhenError = true;
  game->Post();
  auto pay = std::make_shared<NetWorkPayC::QueryOrderRequest>("PC100001", nullptr);
  pay->Get();
  ASSERT_EQ(http.sent().size(), 2u);
  std::string firstPayUrl = http.sent()[1].spec.url;
  // Moved before the failures, so that whatever the retries read is already 30 s later.
  clock = 30;
  http.Fail(http.sent()[0].id, engine::HttpState::TimedOut);
  http.Fail(http.sent()[1].id, engine::HttpState::TimedOut);
  // 192 frames of 1/64 s are 3 s, enough to pass the 2 s wait.
  scene->Step(3 * 64);  // the query waits 2 s before its retry
  ASSERT_EQ(http.sent().size(), 4u);
  EXPECT_EQ(Form(http.sent()[2].spec)["timestamp"], "1700000000");
  std::string retryUrl = http.sent()[3].spec.url;
  EXPECT_NE(retryUrl.find("timestamp=1700000030"), std::string::npos) << retryUrl;
  // Yields key=value up to the next ampersand, or to the end of the URL for the last pair, since
  // substr clamps the length. A missing key makes substr throw, which fails the test.
  auto part = [](const std::string& url, const std::string& key) {
    auto at = url.find(key + "=");
    return url.substr(at, url.find('&', at) - at);
  };
  EXPECT_NE(part(retryUrl, "signature"), part(firstPayUrl, "signature"));
  EXPECT_EQ(part(retryUrl, "nonce"), part(firstPayUrl, "nonce"));
}

// Besides the secrets themselves, fragments that occur only in signing text are searched for: the
// start of the sorted pairs, the base64 of a key name and the envelope's first pair. Entries 0 and
// 2 of sent() are the two forms; entry 1 is the envelope and has a raw body.
TEST_F(Signing, NoSecretOrSigningTextReachesTheLog) {
  // Without the log's own masking, so a leak shows.
  engine::Log().ClearSecrets();
  auto a = std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 3, nullptr);
  a->Post();
  auto b = std::make_shared<NetWork::HttpRequest>(nullptr);
  b->api = "dev/echo";
  b->UseEncrypt();
  b->Post();
  auto c = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
  c->Post();
  for (const auto& line : logs.sink->lines()) {
    for (const auto* secret :
         {&keys.authKey, &keys.payCenterAppSecret, &keys.messageEncryptKey, &keys.payCenterAppKey})
      EXPECT_EQ(line.text.find(*secret), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("charge_id=3&name"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(Form(http.sent()[0].spec)["signature"]), std::string::npos);
    EXPECT_EQ(line.text.find(Form(http.sent()[2].spec)["signature"]), std::string::npos);
    EXPECT_EQ(line.text.find(engine::codec::Base64Encode("app_key")), std::string::npos);
    EXPECT_EQ(line.text.find("encrypted="), std::string::npos) << line.text;
  }
}

TEST_F(Signing, KeysSortByBytesAndNumbersKeepAPointWhateverTheLocale) {
  // A comma-decimal locale, when the machine has one, must change nothing.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  std::string saved = previous ? previous : "C";
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"})
    if (std::setlocale(LC_ALL, name)) break;
  auto req = std::make_shared<NetWork::HttpRequest>(nullptr);
  req->api = "dev/echo";
  // Byte order puts capitals before small letters and the underscore (5f) before b (62), hence A,
  // B, Z9, a_b, ab, b, f. The values also cover the number forms: 10.0 is signed as 10, true as
  // True, 0.1f as 0.1, and 4102444800 does not fit in 32 bits.
  for (auto [k, v] : {std::pair<const char*, ParamValue>{"b", 4.99},
                      {"B", 10.0},
                      {"a_b", 0.1f},
                      {"f", 100000.0f},
                      {"ab", -2},
                      {"A", true},
                      {"Z9", static_cast<std::int64_t>(4102444800LL)}})
    req->AddParam(k, v);
  req->Post();
  // Restored before the check, so the rest of the process runs in its former locale whatever the
  // outcome.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(Form(http.Last()->spec)["signature"],
            Sha1Cli("A=True&B=10&Z9=4102444800&a_b=0.1&ab=-2&b=4.99&f=100000&timestamp=1700000000" +
                    keys.authKey));
}

// Nine bytes are no AES key length, so the envelope fails and nothing may go out, not even
// unencrypted. The caller still hears of it, exactly once, with code -4; the two frames leave time
// for that callback.
TEST_F(Signing, AnEnvelopeThatCannotBeMadeIsNotSent) {
  scene->settingsObject->messageEncryptKey = "too-short";  // a checked file never gets here
  std::vector<int> codes;
  auto req = std::make_shared<NetWork::HttpRequest>(
      [&](const std::shared_ptr<NetWork::Response>& r) { codes.push_back(r->code); });
  req->api = "dev/echo";
  req->UseEncrypt();
  req->Post();
  scene->Step(2);
  EXPECT_TRUE(http.sent().empty());
  EXPECT_EQ(codes, (std::vector<int>{-4}));
  EXPECT_TRUE(logs.sink->Contains("the encrypted envelope cannot be made"));
}

// Names are matched whole: url is blanked but url2 stays, order_no is blanked but order_id stays.
// Text that does not parse is replaced by its length, here 6 + 4 + 7 = 17 bytes, because its
// content cannot be blanked by name.
TEST(ResponseDumps, BlankAddressesTokensOrdersAndCardsAtAnyDepth) {
  EXPECT_EQ(DebugLog::Redacted(
                R"({"code":0,"data":{"url":"https://x/p?t=1","order_no":"PC1","order_id":"o",)"
                R"("list":[{"token":"t","card_number":"4111","card_cvc":"1","cvc":"482"}],)"
                R"("url2":"ok"}})"),
            R"({"code":0,"data":{"url":"***","order_no":"***","order_id":"o",)"
            R"("list":[{"token":"***","card_number":"***","card_cvc":"***","cvc":"***"}],)"
            R"("url2":"ok"}})");
  EXPECT_EQ(DebugLog::Redacted("<html>4111</html>"), "<17 bytes, not JSON>");
}

// Walking a million levels recursively could exhaust the stack, so depth has to be limited before
// the walk.
TEST(ResponseDumps, ADeeplyNestedAnswerIsSummedUpNotWalked) {
  const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
  EXPECT_EQ(DebugLog::Redacted(deep), "<2000000 bytes, nested too deep>");
  // 64 levels are still blanked; brackets inside texts do not count.
  std::string ok =
      R"({"t":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[","a":)";
  // The outer object, 62 arrays and the inner object make exactly 64 levels, the deepest case
  // shown to be blanked still.
  ok += std::string(62, '[') + R"({"token":"x"})" + std::string(62, ']') + "}";
  EXPECT_EQ(DebugLog::Redacted(ok).find("\"x\""), std::string::npos);
  EXPECT_NE(DebugLog::Redacted(ok).find("\"***\""), std::string::npos);
}

// A refused method leaves the same api as an empty one, yet the two differ: the empty one is
// posted, as the first test shows, while this one sends nothing. The single request counted below
// is therefore the one from ok, although bad was posted first.
TEST(ChargeCreate, RefusesAMethodOutsideLowercaseAndUnderscore) {
  LogCapture quiet;
  engine::FakeHttpClient http;
  StoreScene scene(&http);
  auto ok = std::make_shared<NetWork::ChargeCreateRequest>("credit_card", "paypal", 3, nullptr);
  EXPECT_EQ(ok->api, "charge/create/credit_card");
  auto bad = std::make_shared<NetWork::ChargeCreateRequest>("../admin?x=", "paypal", 3, nullptr);
  EXPECT_EQ(bad->api, "charge/create/");
  bad->Post();
  ok->Post();
  ASSERT_EQ(http.sent().size(), 1u);
  EXPECT_EQ(http.Last()->spec.url, "https://127.0.0.1:9/api/charge/create/credit_card");
}

}  // namespace
