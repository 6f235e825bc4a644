/*
 * Collects a request's parameters, then stamps, signs and encodes them when the manager asks for a
 * spec. Post and Get just hand the object over; Build later runs for each attempt, through
 * BuildRequestSpec. The query, form and JSON builders share one order: settle the timestamp first,
 * then sign, because the timestamp is part of the signed text. They work on the same Params and
 * signature members, so building changes the request.
 */
#include "store/network/HttpRequest.h"

#include <cmath>

#include "engine/services/Log.h"
#include "store/common/AESUtils.h"
#include "store/common/Deflater.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"
#include "store/common/RequestSpec.h"
#include "store/common/ServerTimeTool.h"
#include "store/network/HttpApiManager.h"
#include "store/network/Response.h"

namespace NetWork {

namespace {
// May return null after logging; callers must then go on with an empty key or no secret.
const FunctionDefine* Settings() {
  auto* fd = FunctionDefine::Instance();
  if (!fd) engine::Log().Error("HttpRequest: no FunctionDefine; signing without a secret");
  return fd;
}

// Resumes after the inserted text, so a replacement is not scanned again: in "a&b&c" the first hit
// is at 1 and the search for "&" goes on from 4, giving "a%26b%26c".
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (auto pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}
}  // namespace

HttpRequest::HttpRequest(delegate_OnResult onResult) : OnResult(std::move(onResult)) {}

// Appends without looking for the key, so adding the same key twice keeps both entries.
void HttpRequest::AddParam(std::string key, ParamValue value) {
  Params.emplace_back(std::move(key), std::move(value));
}

// The weak pointer locks only if a shared_ptr owns this object; otherwise the request is logged
// and dropped, as the manager needs shared ownership while the transfer runs.
void HttpRequest::Post() {
  if (!doWithNoToken || !HttpApiManager::Instance()) return;
  auto self = weak_from_this().lock();
  if (!self) {
    engine::Log().Error("HttpRequest {}: Post on a request not held by a shared_ptr", api);
    return;
  }
  HttpApiManager::Post(self);
}

void HttpRequest::Get() {
  // Set before the checks because SignatureText depends on it; it stays set even if the request is
  // not sent.
  isGet = true;
  if (!doWithNoToken || !HttpApiManager::Instance()) return;
  auto self = weak_from_this().lock();
  if (!self) {
    engine::Log().Error("HttpRequest {}: Get on a request not held by a shared_ptr", api);
    return;
  }
  HttpApiManager::Get(self);
}

// Does two things that belong together: asks the server for a compressed answer and makes
// DoResponse ready to unpack it.
void HttpRequest::UseGZipCompress() {
  zip = true;
  AddParam("gz_compress", 1);
}

// Only a wish: GenPostJsonData encrypts when isOpenMessageEncrypt is on as well, and sends plain
// JSON otherwise.
void HttpRequest::UseEncrypt() {
  isEncrypt = true;
  useRawData = true;
}

// Pins the time: AutoTimestampParam finds this entry and, with updateTimestamp off, leaves it as
// it is.
void HttpRequest::SetNotUpdateTimestamp(std::int64_t ts) {
  updateTimestamp = false;
  AddParam("timestamp", ts);
}

void HttpRequest::AddFile(engine::codec::Bytes bytes) { fileData = std::move(bytes); }

void HttpRequest::AddLoginParams(const std::string& distinct_id) {
  AddParam("timezone", Timezone());
  AddParam("language", HelperFuncs::Device().SystemLanguage());
  AddParam("distinct_id", distinct_id);
}

// Worked out once and shared by all requests, so a later change of the device's offset is not
// seen. Part hours are cut toward zero: 5.5 gives "5" and -3.5 gives "-3".
std::string HttpRequest::Timezone() {
  if (timezone.empty()) {
    auto hours = static_cast<long>(std::trunc(HelperFuncs::Device().UtcOffsetHours()));
    timezone = std::to_string(hours);
    engine::Log().Info("HttpRequest Timezone = {}", timezone);
  }
  return timezone;
}

// The first "timestamp" entry decides. With updateTimestamp off, a retry keeps the time added on
// the first attempt; with it on, each build refreshes it.
void HttpRequest::AutoTimestampParam() {
  for (auto& [key, value] : Params) {
    if (key == "timestamp") {
      if (updateTimestamp) value = ServerTimeTool::ServerTimeSpanSecondsInt32();
      return;
    }
  }
  AddParam("timestamp", ServerTimeTool::ServerTimeSpanSecondsInt32());
}

// Gives the envelope the same time as the signed parameters, falling back to the current server
// time if no entry reads as an integer.
std::int64_t HttpRequest::GetParamTimeStamp() const {
  for (const auto& [key, value] : Params) {
    std::int64_t ts = 0;
    if (key == "timestamp" && value.ToInt64(ts)) return ts;
  }
  return ServerTimeTool::ServerTimeSpanSecondsInt32();
}

// Joins entries in their present order, so GenSignature sorts first: a=1 and b=2 give "a=1&b=2".
// An entry named "file" is left out, and in a GET the "&" inside picture values is escaped.
std::string HttpRequest::SignatureText() const {
  std::string text;
  bool first = true;
  for (const auto& [key, value] : Params) {
    if (key == "file") continue;
    std::string v = value.Text();
    if (isGet && key.find("picture") != std::string::npos) ReplaceAll(v, "&", "%26");
    if (!first) text += '&';
    first = false;
    text += key;
    text += '=';
    text += v;
  }
  return text;
}

// Puts authKey last, after the text; without a FunctionDefine the text is hashed with no secret.
std::string HttpRequest::SecretInput(const std::string& text) const {
  const auto* fd = Settings();
  std::string input;
  if (!Authorization().empty() && needToken) input = Authorization();
  input += text;
  if (fd) input += fd->authKey;
  return input;
}

// Sorts Params in place, so entries must be complete by now; one added or changed afterwards would
// not match the signature.
void HttpRequest::GenSignature() {
  SortParamsOrdinal(Params);
  signature = SecretInput(SignatureText());
  signatured = Hash(signature);
  signature.clear();
  if (needLog >= 1) engine::Log().Info("<color=#00C4FDFF>【Request {}】</color>", api);
}

// QueryOf runs after GenSignature, so the query lists the parameters in the sorted order that was
// signed.
std::string HttpRequest::GenGetParams() {
  AutoTimestampParam();
  GenSignature();
  std::string query = "signature=" + signatured;
  return query + QueryOf(Params);
}

// The timestamp is settled before the fields are copied, so the form and the signed text agree.
// The attached file and the signature itself go into the form alone and are not signed.
void HttpRequest::SetFormFields(engine::HttpRequestSpec& request) {
  AutoTimestampParam();
  auto form = FormFieldsOf(Params, api);
  if (fileData) form.push_back({"file", "", *fileData, "file", "application/octet-stream"});
  GenSignature();
  form.push_back({"signature", signatured, {}, {}, {}});
  request.form = std::move(form);
}

std::optional<std::string> HttpRequest::GenPostJsonData() {
  AutoTimestampParam();
  Json body = Json::object();
  // Values are written as JSON strings using the same Text() that is signed. Entries SendableParam
  // turns down are left out of the body.
  for (const auto& p : Params)
    if (SendableParam(p, "HttpRequest GenPostData 错误", api)) body[p.first] = p.second.Text();
  GenSignature();
  body["signature"] = signatured;
  // Bytes that are not UTF-8 are replaced rather than letting the writer throw; the signature
  // then fails at the server, a clear failure instead of a crash.
  std::string json = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  const auto* fd = FunctionDefine::Instance();
  if (fd && fd->isOpenMessageEncrypt && isEncrypt) return CheckUseEncryptData(json);
  return json;
}

// Same body as GenPostJsonData, as raw bytes; a failed envelope stays nullopt rather than becoming
// empty bytes.
std::optional<engine::codec::Bytes> HttpRequest::GenPostByteData() {
  auto json = GenPostJsonData();
  if (!json) return std::nullopt;
  auto bytes = engine::codec::AsBytes(*json);
  return engine::codec::Bytes(bytes.begin(), bytes.end());
}

// Wraps the already signed JSON: AES first, then deflate, then Base64 so it fits in a JSON string.
// The envelope gets a second signature over the encrypted text and time.
std::optional<std::string> HttpRequest::CheckUseEncryptData(const std::string& json) {
  const auto* fd = Settings();
  auto aes = AESUtils::AESEncrypt(fd ? fd->messageEncryptKey : "", engine::codec::AsBytes(json));
  if (!aes) {
    engine::Log().Error("HttpRequest {}: the encrypted envelope cannot be made", api);
    return std::nullopt;
  }
  Json envelope = Json::object();
  envelope["encrypted"] =
      engine::codec::Base64Encode(Deflater::Deflate(engine::codec::AsBytes(*aes)));
  std::int64_t ts = GetParamTimeStamp();
  envelope["timestamp"] = ts;
  // Signs the very string stored in the envelope, by reference, which avoids copying a large body.
  GenEncryptSignature(envelope["encrypted"].get_ref<const std::string&>(), ts);
  envelope["signature"] = encryptSignatured;
  if (needLog >= 1) engine::Log().Info("<color=#00C4FDFF>【Request {}】EncryptSignature", api);
  // Base64, a number and a hex digest are all ASCII, so this dump needs no handling of broken
  // UTF-8.
  return envelope.dump();
}

// The order is fixed, encrypted before timestamp: "QUI=" at time 5 gives
// "encrypted=QUI=&timestamp=5", followed by the secret.
void HttpRequest::GenEncryptSignature(const std::string& encrypted, std::int64_t timestamp) {
  encryptSignature =
      SecretInput("encrypted=" + encrypted + "&timestamp=" + std::to_string(timestamp));
  encryptSignatured = Hash(encryptSignature);
  encryptSignature.clear();
}

// Gives 40 hex digits whatever the length of the input.
std::string HttpRequest::Hash(const std::string& text) { return engine::codec::Sha1Hex(text); }

std::optional<engine::HttpRequestSpec> HttpRequest::Build(const std::string& baseUrl) {
  return BuildRequestSpec(*this, baseUrl);
}

}  // namespace NetWork
