#include "DevServer.h"

#include <chrono>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/codec/Crypto.h"
#include "store/common/AESTool.h"
#include "store/common/AESUtils.h"

using Json = nlohmann::ordered_json;
using namespace engine::codec;

namespace {
// Whole seconds since the Unix epoch by the wall clock, the unit in which CheckTimestamp compares
// client stamps.
long long Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Answers echo what clients sent; bytes that are not UTF-8 are replaced, since a throwing writer
// would end the server.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A member of the wanted type, else the fallback; never throws on a body of the wrong shape.
std::string TextOf(const Json& o, const char* key) {
  // A value of another type counts as missing: a rule with "path": 5 gets an empty path, which
  // Control then refuses.
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
int IntOf(const Json& o, const char* key, int fallback) {
  // Only JSON integers count. "times": "3" is a string and 3.0 a float, so both give the fallback.
  auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// The text form the clients sign a JSON value with.
std::string ValueText(const Json& v) {
  // Strings go in without quotes; dump would add them and the signature would no longer match.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  if (v.is_number_float()) return FormatNumber(v.get<double>());
  if (v.is_null()) return "";
  // Integers, arrays and objects become compact JSON. The parser has already rejected text that is
  // not UTF-8, so this strict dump does not throw on a parsed body.
  return v.dump();
}

// Handle sends this without setting an HTTP status, so the client learns of the failure from the
// non-zero code; a good answer carries code 0.
std::string GameError(int code, const std::string& message, const std::string& error) {
  Json j = Json::object();
  j["code"] = code;
  j["time"] = Now();
  j["message"] = message;
  j["error"] = error;
  return Dump(j);
}

// Here status 0 marks the failure, where PayCAnswer sets 1, and the reason sits in a nested error
// object.
std::string PayCError(int code, const std::string& message) {
  Json j = Json::object();
  j["info"] = "";
  j["status"] = 0;
  j["error"] = {{"error_code", code}, {"error_msg", message}};
  return Dump(j);
}

// A substring test, so "application/json; charset=utf-8" counts too.
bool IsJson(const httplib::Request& req) {
  return req.get_header_value("Content-Type").find("application/json") != std::string::npos;
}

// Flattens the top level into the text map that the signature checks read: {"a":1,"b":true} gives
// a="1" and b="True", and a nested object becomes one JSON string.
void FromJsonBody(const Json& body, std::map<std::string, std::string>& params) {
  for (auto it = body.begin(); it != body.end(); ++it) params[it.key()] = ValueText(it.value());
}

// Decodes each character from its lead byte, which tells how many bytes follow; 9 marks a byte
// that cannot lead. For C3 A9, C3 means one more byte and leaves 3, A9 adds its low six bits 0x29,
// and 3 * 64 + 41 is 0xE9, a valid two-byte character.
bool IsUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = c < 0x80           ? 0
                        : (c >> 5) == 0x6  ? 1
                        : (c >> 4) == 0xe  ? 2
                        : (c >> 3) == 0x1e ? 3
                                           : 9;
    // A sequence cut off by the end of the string is refused here, which also keeps s[i + k] below
    // in range.
    if (extra == 9 || s.size() - i <= extra) return false;
    // The shifted mask keeps just the lead byte's payload: five bits for one following byte, four
    // for two, three for three.
    std::uint32_t cp = extra == 0 ? c : c & (0x3fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10ffff)) || (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += extra + 1;
  }
  return true;
}

// Form, multipart and query values; one that is not UTF-8 refuses the whole request, since
// any replacement would differ from the text that was signed.
bool FromForm(const httplib::Request& req, std::map<std::string, std::string>& params,
              std::string& why) {
  // Query values and URL-encoded form fields both arrive in req.params. When a name is repeated,
  // the last value stays. Multipart fields are added next and replace a query value of the same
  // name; parts with a filename are uploads and stay out.
  for (const auto& [k, v] : req.params) params[k] = v;
  for (const auto& [k, f] : req.files)
    if (f.filename.empty()) params[k] = f.content;
  for (const auto& [k, v] : params) {
    if (!IsUtf8(k) || !IsUtf8(v)) {
      why = "a parameter is not UTF-8";
      return false;
    }
  }
  return true;
}

// Lengths are inclusive, so min 0 lets an empty name through. The narrow alphabet lets a channel
// name become the start of an order reference that goes into a /pay/ address without escaping.
bool IsPlainName(const std::string& s, std::size_t min, std::size_t max) {
  if (s.size() < min || s.size() > max) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
  return true;
}

// A price as the clients send it: plain decimal digits with an optional fraction, never
// negative, never empty.
bool IsAmount(const std::string& s) {
  // "100", "9.99" and ".5" pass; "-1", "1e3", "1.2.3" and a lone "." do not. The text is only
  // checked, never converted, so the order keeps the amount exactly as it was sent.
  if (s.empty() || s.size() > 20) return false;
  bool dot = false, digit = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  return digit;
}
}  // namespace

// The order book is held by reference and must outlive this object.
DevServer::DevServer(AppSettings settings, OrderBook& orders)
    : settings_(std::move(settings)), orders_(orders) {}

// The handlers capture this, so the object must stay alive and in place for as long as the server
// can call them.
void DevServer::Install(httplib::Server& server) {
  server.set_payload_max_length(kMaxBody);
  server.Post("/dev/control", [this](const auto& req, auto& res) { Control(req, res); });
  server.Get(R"(/pay/([A-Za-z0-9_]+))", [this](const auto& req, auto& res) { PayPage(req, res); });
  server.Post(R"(/pay/([A-Za-z0-9_]+)/confirm)",
              [this](const auto& req, auto& res) { PayConfirm(req, res); });
  server.Get(R"(/pay/([A-Za-z0-9_]+)/done)", [](const auto&, auto& res) {
    res.set_content("<html><body><p>Payment complete.</p></body></html>", "text/html");
  });
  auto payc = [this](const auto& req, auto& res) { Handle(req, res, true); };
  auto game = [this](const auto& req, auto& res) { Handle(req, res, false); };
  // httplib tries routes in the order they were added. The v1 routes must come first, because
  // /api/(.+) matches their paths as well and would check them by the game's rules.
  server.Get(R"(/api/v1/(.+))", payc);
  server.Post(R"(/api/v1/(.+))", payc);
  server.Get(R"(/api/(.+))", game);
  server.Post(R"(/api/(.+))", game);
}

// Uses up one firing of the first rule for this path. Rules for the same path therefore queue: one
// with times 2 followed by another serves two requests, and the third request gets the second
// rule. The copy is made before the erase, which would leave the iterator invalid.
std::optional<DevServer::Rule> DevServer::TakeRule(const std::string& path) {
  std::lock_guard lock(mutex_);
  for (auto it = rules_.begin(); it != rules_.end(); ++it) {
    if (it->path != path) continue;
    Rule r = *it;
    if (--it->times <= 0) rules_.erase(it);
    return r;
  }
  return std::nullopt;
}

// Reset runs before the new rules are read, so a single request can replace the whole set.
void DevServer::Control(const httplib::Request& req, httplib::Response& res) {
  auto j = Json::parse(req.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    res.status = 400;
    return;
  }
  std::lock_guard lock(mutex_);
  if (auto reset = j.find("reset"); reset != j.end() && reset->is_boolean() && reset->get<bool>())
    rules_.clear();
  if (j.contains("rules") && j["rules"].is_array()) {
    // Rules are collected here first and inserted together after the loop, so one bad rule keeps
    // the whole batch out.
    std::vector<Rule> added;
    for (const auto& r : j["rules"]) {
      if (!r.is_object()) continue;
      // Without "times" a rule fires once. The ms value matters to the "delay" action alone.
      Rule rule{TextOf(r, "path"), TextOf(r, "action"), IntOf(r, "times", 1), IntOf(r, "ms", 0)};
      // A path with its leading "/" would never match, and a rule that fires fewer than once
      // is a test mistake: both are refused rather than silently ignored.
      const char* bad = rule.path.empty()     ? "a rule needs a path"
                        : rule.path[0] == '/' ? "a rule path starts without \"/\""
                        : rule.times < 1      ? "a rule's times is at least 1"
                                              : nullptr;
      if (bad) {
        res.status = 400;
        res.set_content(Dump({{"ok", false}, {"error", bad}}), "application/json");
        return;
      }
      added.push_back(rule);
    }
    rules_.insert(rules_.end(), added.begin(), added.end());
  }
  res.set_content(R"({"ok":true})", "application/json");
}

// Accepts three shapes: form or query values, a plain JSON object, and a JSON envelope whose
// "encrypted" member holds the real parameters. All end up in the same map, so the later checks
// need not know which one was used; encrypted reports the envelope to dev/echo.
bool DevServer::ReadGameParams(const httplib::Request& req, Params& params, bool& encrypted,
                               std::string& why) {
  encrypted = false;
  if (req.method == "GET" || !IsJson(req)) return FromForm(req, params, why);
  auto body = Json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    why = "body is not a JSON object";
    return false;
  }
  if (!body.contains("encrypted")) {
    FromJsonBody(body, params);
    return true;
  }
  encrypted = true;
  std::string enc = TextOf(body, "encrypted");
  // The stamp may be a JSON number or a string, and both give the same text. A missing one reads
  // as empty.
  std::string ts = ValueText(body.value("timestamp", Json()));
  std::string sig = TextOf(body, "signature");
  // The envelope has a signature of its own, over the still encrypted text with the key appended
  // directly. It is checked before anything is decrypted; the parameters inside are checked again
  // by CheckGameSignature.
  if (Sha1Hex("encrypted=" + enc + "&timestamp=" + ts + settings_.authKey) != sig) {
    why = "envelope signature mismatch";
    return false;
  }
  auto plain = AESUtils::OpenEnvelope(settings_.messageEncryptKey, enc);
  if (!plain) {
    why = "envelope does not open";
    return false;
  }
  auto inner = Json::parse(AsText(*plain), nullptr, false);
  if (inner.is_discarded() || !inner.is_object()) {
    why = "envelope holds no JSON object";
    return false;
  }
  FromJsonBody(inner, params);
  // CheckTimestamp sees only the inner stamp, so the outer one has to be equal for that check to
  // hold for both.
  if (params["timestamp"] != ts) {
    why = "envelope timestamp differs from the body's";
    return false;
  }
  return true;
}

// This API has no envelope: a member named "encrypted" would be an ordinary parameter here.
bool DevServer::ReadPayCParams(const httplib::Request& req, Params& params, std::string& why) {
  if (req.method == "GET" || !IsJson(req)) return FromForm(req, params, why);
  auto body = Json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    why = "body is not a JSON object";
    return false;
  }
  FromJsonBody(body, params);
  return true;
}

// Rebuilds the signed text as key=value pairs in key order, joined by "&", with authKey appended:
// b=2 and a=1 give "a=1&b=2" and then the key. "signature" cannot cover itself, and "file" is left
// out too.
bool DevServer::CheckGameSignature(const Params& params, bool isGet, std::string& why) const {
  std::string text;
  for (const auto& [k, v] : params) {  // std::map: ordinal key order
    if (k == "signature" || k == "file") continue;
    std::string value = v;
    // In a GET, an "&" inside a picture value is signed in its escaped form, so "x&y" becomes
    // "x%26y". The search resumes three characters on, just past the inserted text.
    if (isGet && k.find("picture") != std::string::npos) {
      for (auto p = value.find('&'); p != std::string::npos; p = value.find('&', p + 3))
        value.replace(p, 1, "%26");
    }
    if (!text.empty()) text += '&';
    text += k + "=" + value;
  }
  auto it = params.find("signature");
  if (it == params.end() || Sha1Hex(text + settings_.authKey) != it->second) {
    why = "signature mismatch";
    return false;
  }
  return true;
}

// Unlike the game's text, each key and value is Base64-encoded, nothing stands between them, and
// every pair ends in "&", the last one too: a=1 gives "YQ==MQ==&". The app secret follows, and the
// whole is hashed with MD5.
bool DevServer::CheckPayCSignature(const Params& params, std::string& why) const {
  std::string text;
  for (const auto& [k, v] : params) {
    if (k == "signature") continue;
    text += Base64Encode(k) + Base64Encode(v) + "&";
  }
  auto it = params.find("signature");
  if (it == params.end() || Md5Hex(text + settings_.payCenterAppSecret) != it->second) {
    why = "signature mismatch";
    return false;
  }
  // Checked after the signature, so a request signed with the right secret but the wrong app_key
  // gets its own message.
  if (params.count("app_key") == 0 || params.at("app_key") != settings_.payCenterAppKey) {
    why = "unknown app_key";
    return false;
  }
  return true;
}

// A missing, unreadable or out-of-range stamp is taken as 0, the year 1970, and so fails the
// window check like any stale one.
bool DevServer::CheckTimestamp(const Params& params, std::string& why) const {
  auto it = params.find("timestamp");
  long long ts = 0;
  try {
    ts = it == params.end() ? 0 : std::stoll(it->second);
  } catch (...) {
    ts = 0;
  }
  // Compared without subtracting, so no stamp a client sends can overflow.
  const long long now = Now();
  // Both ends are inclusive: a stamp exactly kTimestampWindow seconds away still passes.
  if (ts < now - kTimestampWindow || ts > now + kTimestampWindow) {
    why = "timestamp out of window";
    return false;
  }
  return true;
}

// Rules and remembered answers are keyed by the path without its leading "/", such as
// "api/v1/payments/paypal"; api is then "payments/paypal".
void DevServer::Handle(const httplib::Request& req, httplib::Response& res, bool payCenter) {
  const std::string path = req.path.substr(1);
  const std::string api = payCenter ? path.substr(7) : path.substr(4);  // after api/v1/ or api/
  auto rule = TakeRule(path);
  // A delayed request is still answered in full afterwards. No lock is held during the sleep, so
  // other requests go on.
  if (rule && rule->action == "delay")
    std::this_thread::sleep_for(std::chrono::milliseconds(rule->ms));
  if (rule && rule->action == "drop") {
    // Headers go out, then the connection closes before the promised body.
    res.set_content_provider(64, "application/json",
                             [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return;
  }
  // Like "drop" and "badjson", this returns before the request is read, so no signature is
  // checked, no order is made and no answer is remembered.
  if (rule && rule->action == "status500") {
    res.status = 500;
    res.set_content("internal error", "text/plain");
    return;
  }
  if (rule && rule->action == "badjson") {
    res.set_content("{\"code\":0,\"data\":", "application/json");
    return;
  }
  // Sends the last accepted answer for this path again, whatever the new request holds. With none
  // remembered, the request is handled as usual. The lock ends with this block, before
  // RememberAnswer takes it again.
  if (rule && rule->action == "repeat") {
    std::lock_guard lock(mutex_);
    if (auto it = lastAnswer_.find(path); it != lastAnswer_.end()) {
      res.set_content(it->second, "application/json");
      return;
    }
  }

  Params params;
  std::string why;
  std::string answer;
  bool ok = false;
  if (payCenter) {
    // The chain stops at the first step that fails, so why names that step. The order matters: the
    // checks need the parameters read.
    ok = ReadPayCParams(req, params, why) && CheckPayCSignature(params, why) &&
         CheckTimestamp(params, why);
    int paying = rule && rule->action == "paying" ? 1 : 0;
    answer = ok ? PayCAnswer(api, params, paying) : PayCError(401, why);
  } else {
    bool encrypted = false;
    ok = ReadGameParams(req, params, encrypted, why) &&
         CheckGameSignature(params, req.method == "GET", why) && CheckTimestamp(params, why);
    // Each refusal on this side has code 1099 and "SignError", also for an unreadable body or a
    // stale stamp; the error text tells them apart.
    answer = ok ? GameAnswer(api, params, encrypted, req) : GameError(1099, "SignError", why);
    // "paying" rewrites the finished answer to status 1 and leaves the stored order alone, so the
    // next request without a rule shows the real status. An answer without a data object, such as
    // an error, keeps its content.
    if (ok && rule && rule->action == "paying") {
      auto j = Json::parse(answer);
      if (j.contains("data") && j["data"].is_object()) j["data"]["status"] = 1;
      answer = Dump(j);
    }
  }
  // A refusal is not kept: otherwise every made-up path would stay in memory.
  if (ok) RememberAnswer(path, answer);
  res.set_content(answer, "application/json");
}

// lastAnswer_ and answerOrder_ hold the same paths, each once. A known path gets its new answer
// but keeps its place in the queue, so it must not be pushed a second time.
void DevServer::RememberAnswer(const std::string& path, const std::string& answer) {
  std::lock_guard lock(mutex_);
  auto [it, added] = lastAnswer_.insert_or_assign(path, answer);
  (void)it;
  if (!added) return;
  answerOrder_.push_back(path);
  // The path first seen longest ago goes, even if its answer is recent: with a cap of 2, the
  // requests A, B, A, C drop A.
  if (answerOrder_.size() > kMaxRememberedAnswers) {
    lastAnswer_.erase(answerOrder_.front());
    answerOrder_.pop_front();
  }
}

std::size_t DevServer::RememberedAnswers() {
  std::lock_guard lock(mutex_);
  return lastAnswer_.size();
}

std::string DevServer::GameAnswer(const std::string& api, const Params& params, bool encrypted,
                                  const httplib::Request& req) {
  auto get = [&](const char* k) {
    auto it = params.find(k);
    return it == params.end() ? std::string() : it->second;
  };
  Json j = Json::object();
  j["code"] = 0;
  j["time"] = Now();
  j["message"] = "";
  if (api.rfind("charge/create/", 0) == 0) {
    // Only "charge/create/" and a method of [a-z_] name a charge; anything longer is not a path
    // of this server.
    if (!IsPlainName(api.substr(14), 0, 32)) return GameError(1000, "", "unknown path " + api);
    DevOrder o;
    o.server = "gs";
    o.channel = get("name");
    if (!IsPlainName(o.channel, 1, 32)) return GameError(20001, "", "bad channel name");
    o.chargeId = std::atoi(get("charge_id").c_str());
    auto ref = orders_.Create(o, o.channel + "_");
    if (!ref) return GameError(1000, "", "the order could not be stored");
    j["data"] = {{"step", ""},
                 {"charge_id", o.chargeId},
                 {"order_id", *ref},
                 {"url", baseUrl_ + "/pay/" + *ref},
                 {"monitor", {{"sub_string", {kEndFragment}}}}};
  } else if (api == "charge/webview/commit") {
    auto order = orders_.Find(get("order_id"));
    if (!order || order->server != "gs") return GameError(20001, "", "no such order");
    {
      std::lock_guard lock(mutex_);
      if (auto it = settledCommits_.find(order->ref); it != settledCommits_.end())
        return it->second;
    }
    j["data"] = {{"step", ""},
                 {"charge_id", order->chargeId},
                 {"status", order->status},
                 {"order_id", order->ref},
                 {"channel", order->channel},
                 {"net_amount", order->amount}};
    // Created (0) and paying (1) are not settled yet: the order is still being paid.
    if (order->status >= 2) {
      std::lock_guard lock(mutex_);
      settledCommits_.emplace(order->ref, Dump(j));
    }
  } else if (api == "dev/echo") {
    Json p = Json::object();
    for (const auto& [k, v] : params) p[k] = v;
    j["data"] = {{"params", p},
                 {"encrypted", encrypted},
                 {"transport", req.method == "GET"            ? "get"
                               : encrypted                    ? "envelope"
                               : IsJson(req)                  ? "json"
                               : req.is_multipart_form_data() ? "multipart"
                                                              : "form"}};
  } else {
    return GameError(1000, "", "unknown path " + api);
  }
  return Dump(j);
}

// paying is only read: when non-zero, an order query reports status 1 in place of the stored
// status.
std::string DevServer::PayCAnswer(const std::string& api, const Params& params, int& paying) {
  auto get = [&](const char* k) {
    auto it = params.find(k);
    return it == params.end() ? std::string() : it->second;
  };
  Json j = Json::object();
  j["info"] = "ok";
  j["status"] = 1;
  if (api == "payments/paypal" || api == "payments/citcon_cashapp" ||
      api == "payments/credit_card") {
    DevOrder o;
    o.server = "payc";
    // "payments/" has 9 characters, so "payments/credit_card" gives the channel "credit_card".
    o.channel = api.substr(9);
    o.appOrderId = get("app_order_id");
    o.amount = get("amount");
    o.currency = get("currency");
    o.userId = get("app_user_id");
    // Both checks come before Create, so a refused launch leaves no order behind.
    if (o.appOrderId.empty()) return PayCError(400, "app_order_id is missing");
    if (!IsAmount(o.amount)) return PayCError(400, "amount is missing or not a price");
    auto ref = orders_.Create(o, "PC");
    if (!ref) return PayCError(409, "duplicate app_order_id");
    Json data = {{"step", "webview"},
                 {"order_no", *ref},
                 {"app_order_id", o.appOrderId},
                 {"url", baseUrl_ + "/pay/" + *ref},
                 {"status", 0},
                 {"monitor", {{"sub_string", {kEndFragment}}}}};
    // Card launches also carry a script for addresses containing "/pay/", encrypted with the app
    // secret. The IV stands in front of the "#" because decryption needs it. If encryption fails,
    // helpers stays an empty array and the launch still succeeds.
    if (api == "payments/credit_card") {
      std::string iv = "0123456789abcdef";
      auto cipher = AESTool(settings_.payCenterAppSecret, iv)
                        .Encrypt("function all() { document.title = 'card page'; }");
      data["helpers"] = Json::array();
      if (cipher)
        data["helpers"].push_back({{"sub_string", "/pay/"}, {"content", iv + "#" + *cipher}});
    }
    j["data"] = data;
  } else if (api == "client/orders/query") {
    // Only the user who launched an order hears about it; to anyone else it does not exist.
    auto order = orders_.Find(get("order_no"));
    if (!order || order->server != "payc" || order->userId != get("app_user_id"))
      return PayCError(404, "no such order");
    // The fee is "0", so net_amount equals amount, in the very text the launch sent.
    j["data"] = {{"request_id", "req-" + order->ref},
                 {"order_no", order->ref},
                 {"app_order_id", order->appOrderId},
                 {"currency", order->currency},
                 {"amount", order->amount},
                 {"fee", "0"},
                 {"net_amount", order->amount},
                 {"status", paying ? 1 : order->status},
                 {"created_at", ""},
                 {"pay_at", ""}};
  } else {
    return PayCError(404, "unknown path " + api);
  }
  return Dump(j);
}

void DevServer::PayPage(const httplib::Request& req, httplib::Response& res) {
  // The route admits only letters, digits and "_", so the reference can go into the HTML below
  // unescaped.
  std::string ref = req.matches[1];
  if (!orders_.Find(ref)) {
    res.status = 404;
    res.set_content("no such order", "text/plain");
    return;
  }
  // Opening the page changes nothing; its form posts to the route that PayConfirm serves.
  res.set_content("<html><body><h1>Grimward test payment</h1><form method=\"post\" action=\"/pay/" +
                      ref + "/confirm\"><button type=\"submit\">Pay</button></form></body></html>",
                  "text/html");
}

void DevServer::PayConfirm(const httplib::Request& req, httplib::Response& res) {
  std::string ref = req.matches[1];
  // This is the step that queries and commits later see as the order's status. An unknown
  // reference changes nothing and gets a 404.
  if (!orders_.SetStatus(ref, 3)) {
    res.status = 404;
    return;
  }
  // 303 makes the browser fetch the next page with GET, so reloading that page does not post the
  // payment again.
  res.status = 303;
  res.set_header("Location", baseUrl_ + "/pay/" + ref + "/done" + kEndFragment);
}
