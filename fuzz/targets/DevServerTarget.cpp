// The dev server's request handling in process, with no socket: the input is one HTTP request,
// either raw bytes or parameters that the game's own clients sign and shape (GET query, form,
// JSON body, encrypted envelope; game server and pay center). The server's routes run exactly
// as when listening; every request must get an answer, and a bad one a refusal.

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "DevServer.h"
#include "InProcessServer.h"
#include "OrderBook.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/targets/StoreWorld.h"
#include "store/common/FunctionDefine.h"
#include "store/common/ParamValue.h"
#include "store/network/HttpRequest.h"
#include "store/paycenter/PayCenterRequest.h"

namespace fuzz {
namespace {

// The request on the wire from what a client built.
std::string Wire(const engine::HttpRequestSpec& spec) {
  std::string target = spec.url.substr(spec.url.find('/', std::string("https://").size()));
  std::string head, body;
  if (spec.rawBody) {
    body = *spec.rawBody;
  } else if (spec.form) {
    bool first = true;
    for (const auto& f : *spec.form) {
      if (!first) body += '&';
      first = false;
      body += PercentEncode(f.name) + "=" + PercentEncode(f.value);
    }
    head += "Content-Type: application/x-www-form-urlencoded\r\n";
  }
  for (const auto& [k, v] : spec.headers) head += k + ": " + v + "\r\n";
  const bool get = spec.method == engine::HttpRequestSpec::Get;
  std::string wire = std::string(get ? "GET " : "POST ") + target + " HTTP/1.1\r\n";
  wire += "Host: 127.0.0.1\r\n" + head;
  if (!get) wire += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return wire + "\r\n" + body;
}

bool IsUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > s.size()) return false;
    std::uint32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp < 0xe000)) return false;
    i += n;
  }
  return true;
}

// The body length of a form request on the wire, 0 for any other.
std::size_t FormBodyLength(const std::string& wire) {
  const auto head = wire.find("\r\n\r\n");
  if (head == std::string::npos) return 0;
  if (wire.substr(0, head).find("Content-Type: application/x-www-form-urlencoded\r\n") ==
      std::string::npos)
    return 0;
  return wire.size() - head - 4;
}

struct SignedRequest {
  std::string wire;
  // Parameters both sides must agree on: distinct, non-empty UTF-8 keys that the clients do
  // not set themselves, and UTF-8 values. For these, a signature refused is a real fault.
  bool mustVerify = true;
};

// A request the game's clients sign: a path, a transport and key/value parameters.
SignedRequest Signed(Input& in) {
  static constexpr const char* kGameApis[] = {"dev/echo", "charge/create/", "charge/create/paypal",
                                              "charge/webview/commit", "charge/unknown"};
  static constexpr const char* kPayApis[] = {"payments/paypal", "payments/credit_card",
                                             "payments/citcon_cashapp", "client/orders/query",
                                             "payments/unknown"};
  const std::uint8_t how = in.Byte();
  const bool payCenter = how & 1;
  const int transport = (how >> 1) % 4;  // GET, form, JSON, envelope
  std::vector<std::pair<std::string, std::string>> params;
  SignedRequest out;
  std::set<std::string> keys;
  while (!in.empty() && params.size() < 16) {
    std::string key = in.Until('\0');
    std::string value = in.Until('\0');
    const bool own = key == "signature" || key == "timestamp" || key == "file" || key == "nonce" ||
                     key == "app_key" || key == "app_user_id";
    if (key.empty() || own || !keys.insert(key).second || !IsUtf8(key) || !IsUtf8(value))
      out.mustVerify = false;
    params.emplace_back(std::move(key), std::move(value));
  }
  // A member "encrypted" is what marks a game-server JSON body as an envelope, so a
  // parameter of that name makes the server open it as one (and refuse it); the game never
  // names a parameter so.
  if (!payCenter && transport == 2 && keys.count("encrypted")) out.mustVerify = false;
  std::optional<engine::HttpRequestSpec> spec;
  if (payCenter) {
    auto r = std::make_shared<NetWorkPayC::PayCenterRequest>(nullptr);
    r->api = kPayApis[(how >> 3) % std::size(kPayApis)];
    r->isGet = transport == 0;
    r->useRawData = transport >= 2;
    for (auto& [k, v] : params) r->AddParam(k, v);
    spec = r->Build("https://127.0.0.1:9/api/v1");
  } else {
    auto r = std::make_shared<NetWork::HttpRequest>(nullptr);
    r->api = kGameApis[(how >> 3) % std::size(kGameApis)];
    r->isGet = transport == 0;
    r->useRawData = transport >= 2;
    if (transport == 3) r->UseEncrypt();
    for (auto& [k, v] : params) r->AddParam(k, v);
    spec = r->Build("https://127.0.0.1:9/api");
  }
  if (spec)
    out.wire = Wire(*spec);
  else
    out.mustVerify = false;
  return out;
}

}  // namespace

int DevServerOne(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  TheStoreWorld();  // the settings object holds the secrets both sides share
  Input in(data, size);
  const bool raw = in.Byte() % 2 == 0;
  SignedRequest request;
  if (raw) {
    request.wire = in.Rest();
    request.mustVerify = false;
  } else {
    request = Signed(in);
  }

  // A fresh server state per input, so no input sees orders or rules of another. The routes
  // (costly to compile) are installed once and the order book opened once; they call the dev
  // server at its fixed address.
  static std::optional<OrderBook> orders;
  static std::optional<DevServer> dev;
  static InProcessServer server;
  static const bool installed = [] {
    orders.emplace();
    std::string why;
    Check(orders->Open(":memory:", why), "the order book does not open: " + why);
    dev.emplace(AppSettings(*FunctionDefine::Instance()), *orders);
    dev->Install(server);
    return true;
  }();
  (void)installed;
  dev.reset();
  orders->Clear();
  dev.emplace(AppSettings(*FunctionDefine::Instance()), *orders);
  dev->set_baseUrl("https://127.0.0.1:9");
  std::string response;
  const int status = server.Serve(request.wire, response);
  // A GET whose address is longer than the server reads is refused as too long, and so is a
  // form body longer than it parses; neither is lost.
  const bool tooLong = request.wire.find("\r\n") + 2 > CPPHTTPLIB_REQUEST_URI_MAX_LENGTH;
  const bool formTooLong =
      FormBodyLength(request.wire) > CPPHTTPLIB_FORM_URL_ENCODED_PAYLOAD_MAX_LENGTH;
  if (!raw)
    Check(status == 200 || (status == 414 && tooLong) || (status == 413 && formTooLong),
          "a request the client built got no answer: " + response);
  if (status == 414 || status == 413) return 0;
  // A refusal is code 1099 from the game server and error 401 from the pay center.
  if (request.mustVerify)
    Check(response.find("\"code\":1099") == std::string::npos &&
              response.find("\"error_code\":401") == std::string::npos,
          "the server refused what the client signed: " + response);
  return 0;
}

}  // namespace fuzz
