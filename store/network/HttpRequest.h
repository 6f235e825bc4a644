#pragma once
// A game-server request: named parameters, signed with SHA-1 over the sorted list and the
// shared secret, sent as a GET, a form POST, a JSON POST or an encrypted JSON envelope.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/Crypto.h"
#include "engine/core/Ref.h"
#include "engine/services/Http.h"
#include "store/common/CallbackDef.h"
#include "store/common/ParamValue.h"

namespace NetWork {

struct Response;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  using delegate_OnResult = Delegate<void(const std::shared_ptr<Response>&)>;

  static constexpr int defTimeOut = 15;
  static constexpr int userLoginTimeOut = 30;
  static inline std::string timezone;
  static inline std::string languagePrefix;

  delegate_OnResult OnResult;
  std::string api;
  bool isGet = false;
  std::string postContentType;
  bool useRawData = false;
  float delayReq = 0;
  int repeat = 1;
  float repeatSpace = 1.0f;
  bool CallOnceWhenError = false;
  int failType = 0;
  std::string failDesc = "fail";
  CallbackDef::OnCallBackParams0 OnFailedOK;
  int needLog = 2;
  ParamList Params;
  std::optional<engine::codec::Bytes> fileData;
  // The hashed texts hold the secret, so they are cleared as soon as they are hashed.
  std::string signature;
  std::string signatured;
  std::string encryptSignature;
  std::string encryptSignatured;
  bool needToken = true;
  int timeout = defTimeOut;
  bool isUnique = true;
  bool doWithNoToken = true;
  std::string waitName;
  engine::Ref<engine::GameObject> waitParent;
  engine::Ref<engine::GameObject> waitParentEx;
  std::string waitDesc;
  bool updateTimestamp = false;
  bool zip = false;
  bool isEncrypt = false;
  std::int64_t UserId = 0;
  // Why the request may not be sent; when set it is never sent, and its callback hears an
  // error (code -4) from the next frame instead.
  std::string refused;

  explicit HttpRequest(delegate_OnResult onResult);
  virtual ~HttpRequest() = default;

  void AddParam(std::string key, ParamValue value);
  // Hand the request to the manager (nothing happens without one, or when doWithNoToken is off).
  // The request must be owned by a shared_ptr.
  void Post();
  void Get();

  void UseGZipCompress();
  void UseEncrypt();
  void SetNotUpdateTimestamp(std::int64_t ts);
  void AddFile(engine::codec::Bytes bytes);
  void AddLoginParams(const std::string& distinct_id);

  std::string Authorization() const { return ""; }
  static std::string Timezone();

  // The steps of building a request. Each reads the secrets from FunctionDefine.
  void AutoTimestampParam();
  std::int64_t GetParamTimeStamp() const;
  // Sorts Params and sets signatured; the signing text itself is not kept.
  void GenSignature();
  // The signing text (without the secret); exposed for tests of its shape.
  std::string SignatureText() const;
  std::string GenGetParams();
  // The JSON body, or the encrypted envelope when both switches are on; nullopt when the
  // envelope cannot be made (bad key).
  std::optional<std::string> GenPostJsonData();
  std::optional<engine::codec::Bytes> GenPostByteData();
  void SetFormFields(engine::HttpRequestSpec& request);
  std::optional<std::string> CheckUseEncryptData(const std::string& json);
  void GenEncryptSignature(const std::string& encrypted, std::int64_t timestamp);
  static std::string Hash(const std::string& text);

  // Everything the client sends for one attempt: URL, method, body and timeout (headers are
  // the manager's). nullopt when the body cannot be built.
  std::optional<engine::HttpRequestSpec> Build(const std::string& baseUrl);

 private:
  std::string SecretInput(const std::string& text) const;
};

}  // namespace NetWork
