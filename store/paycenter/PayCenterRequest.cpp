/*
 * Collects a request's parameters, signs them and lays them out as a query, form or JSON body. The
 * constructor adds the shared parameters, subclasses and callers add their own, and Post or Get
 * hands the request to HttpPayCenterManager, which calls Build for the actual send. Each layout
 * first refreshes the timestamp and then signs, because the timestamp is part of the signed text.
 * A parameter changed after signing would no longer match the signature.
 */
#include "store/paycenter/PayCenterRequest.h"

#include "engine/codec/Crypto.h"
#include "engine/services/Log.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"
#include "store/common/RequestSpec.h"
#include "store/common/ServerTimeTool.h"
#include "store/paycenter/HttpPayCenterManager.h"

namespace NetWorkPayC {

namespace {
const FunctionDefine* Settings() {
  auto* fd = FunctionDefine::Instance();
  if (!fd) engine::Log().Error("PayCenterRequest: no FunctionDefine; signing without a secret");
  return fd;
}
}  // namespace

PayCenterRequest::PayCenterRequest(delegate_OnResult onResult) : OnResult(std::move(onResult)) {
  const auto* fd = Settings();
  // Built in place: a moved-in temporary trips GCC's maybe-uninitialized on the variant at -O2.
  Params.emplace_back("nonce", CreateNoncestr());
  Params.emplace_back("app_key", fd ? fd->payCenterAppKey : std::string());
  Params.emplace_back("app_user_id", HelperFuncs::GetUserId());
}

void PayCenterRequest::AddParam(std::string key, ParamValue value) {
  Params.emplace_back(std::move(key), std::move(value));
}

void PayCenterRequest::Post() {
  // Without a manager the request is dropped and OnResult is not called.
  if (!HttpPayCenterManager::Instance()) return;
  // The lock is empty for a request on the stack or held by a plain pointer; such a request is
  // logged and not sent.
  if (auto self = weak_from_this().lock()) {
    HttpPayCenterManager::Post(self);
  } else {
    engine::Log().Error("PayCenterRequest {}: Post on a request not held by a shared_ptr", api);
  }
}

void PayCenterRequest::Get() {
  isGet = true;
  if (!HttpPayCenterManager::Instance()) return;
  if (auto self = weak_from_this().lock()) {
    HttpPayCenterManager::Get(self);
  } else {
    engine::Log().Error("PayCenterRequest {}: Get on a request not held by a shared_ptr", api);
  }
}

std::string PayCenterRequest::Timezone() {
  // The name is cached in a static shared by all requests; an empty result is not kept and is
  // looked up again on the next call.
  if (timezone.empty()) {
    std::string name = HelperFuncs::Device().TimeZoneDisplayName();
    auto open = name.find('(');
    // Takes the part in the first brackets: "Name (ABC)" gives "ABC", and a name without brackets
    // is used whole.
    if (open != std::string::npos) {
      name = name.substr(open + 1);
      if (auto close = name.find(')'); close != std::string::npos) name = name.substr(0, close);
    }
    timezone = name;
  }
  return timezone;
}

std::string PayCenterRequest::CreateNoncestr() {
  std::string nonce;
  for (int i = 0; i < 16; ++i) nonce += nonceChars[engine::codec::RandomIndex(nonceChars.size())];
  return nonce;
}

std::string PayCenterRequest::GetMD5x2(const std::string& text) {
  return engine::codec::Md5Hex(text);
}

std::string PayCenterRequest::GetMD5X2(const std::string& text) {
  std::string hex = GetMD5x2(text);
  for (auto& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}

void PayCenterRequest::AutoTimestampParam() {
  auto now = ServerTimeTool::ServerTimeSpanSecondsInt32();
  // A request that is built again already has a timestamp, so it is overwritten in place; adding
  // another would sign and send the key twice.
  for (auto& [key, value] : Params) {
    if (key == "timestamp") {
      value = now;
      return;
    }
  }
  AddParam("timestamp", now);
}

std::string PayCenterRequest::SignatureText() const {
  std::string text;
  for (const auto& [key, value] : Params) {
    // Key and value are encoded separately and joined without a sign between them: key "a" with
    // text "1" gives "YQ==MQ==&". The last pair keeps its '&' too, and the secret follows it
    // directly.
    text += engine::codec::Base64Encode(key);
    text += engine::codec::Base64Encode(value.Text());
    text += '&';
  }
  return text;
}

void PayCenterRequest::GenSignature() {
  // Sorts Params in place, since SignatureText takes the pairs in the order it finds them;
  // parameters may therefore be added in any order.
  SortParamsOrdinal(Params);
  const auto* fd = Settings();
  signature = GetMD5x2(SignatureText() + (fd ? fd->payCenterAppSecret : ""));
  engine::Log().Info("PayCenterRequest signed {}", api);
}

std::string PayCenterRequest::GenGetParams() {
  AutoTimestampParam();
  GenSignature();
  std::string query = std::string(SignatureName) + "=" + signature;
  return query + QueryOf(Params);
}

void PayCenterRequest::SetFormFields(engine::HttpRequestSpec& request) {
  AutoTimestampParam();
  // The form is laid out before GenSignature reorders Params. The signature is appended to the
  // form and not to Params, so a later signing does not include it.
  auto form = FormFieldsOf(Params, api);
  GenSignature();
  form.push_back({std::string(SignatureName), signature, {}, {}, {}});
  request.form = std::move(form);
}

std::string PayCenterRequest::GenPostJsonData() {
  AutoTimestampParam();
  auto body = engine::codec::MessageJson::object();
  for (const auto& p : Params)
    if (SendableParam(p, "PayCenterRequest GenPostData 错误", api)) body[p.first] = p.second.Json();
  GenSignature();
  body[std::string(SignatureName)] = signature;
  // As for the game server: bytes that are not UTF-8 are replaced, never thrown over.
  return body.dump(-1, ' ', false, engine::codec::MessageJson::error_handler_t::replace);
}

std::optional<engine::HttpRequestSpec> PayCenterRequest::Build(const std::string& baseUrl) {
  return BuildRequestSpec(*this, baseUrl);
}

void PayCenterRequest::ForgetCardFields() {
  for (auto& [key, value] : Params) {
    if (key != "card_number" && key != "cvc") continue;
    // A value that is not a string has no characters to overwrite and is just reset below.
    if (auto* text = std::get_if<std::string>(&value.value())) {
      // Overwrite before letting go, so the digits do not linger in freed memory.
      volatile char* p = const_cast<char*>(text->data());
      for (std::size_t i = 0; i < text->size(); ++i) p[i] = 0;
    }
    // The key stays in Params with a default value, so this request cannot be sent again with its
    // card data.
    value = ParamValue();
  }
}

}  // namespace NetWorkPayC
