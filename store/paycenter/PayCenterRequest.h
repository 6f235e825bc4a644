#pragma once
// A pay-center request: nonce, app key and user id in every call, a fresh timestamp at every
// signing, and an MD5 signature over the Base64 of the sorted pairs and the app secret.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/services/Http.h"
#include "store/common/CallbackDef.h"
#include "store/common/ParamValue.h"

namespace NetWorkPayC {

class PayCenterRequest : public std::enable_shared_from_this<PayCenterRequest> {
 public:
  using delegate_OnResult = Delegate<void(const std::string&)>;

  static constexpr std::string_view SignatureName = "signature";
  static constexpr std::string_view nonceChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int defTimeOut = 30;
  static inline std::string timezone;

  delegate_OnResult OnResult;
  std::string api;
  bool isGet = false;
  std::string postContentType;
  bool useRawData = false;
  float delayRe = 0;
  int repeat = 1;
  float repeatSpace = 0;
  int failType = 0;
  std::string failDesc = "Fail";
  CallbackDef::OnCallBackParams0 OnFailedOK;
  ParamList Params;
  std::string signature;
  bool needToken = true;
  int timeout = defTimeOut;
  bool isUnique = true;
  // Set through set_waitName, which adds the "PayC_" prefix.
  std::string waitName;
  engine::Ref<engine::GameObject> waitParent;
  engine::Ref<engine::GameObject> waitParentEx;
  std::string waitDesc;

  explicit PayCenterRequest(delegate_OnResult onResult);
  virtual ~PayCenterRequest() = default;

  void set_waitName(const std::string& name) { waitName = "PayC_" + name; }
  void AddParam(std::string key, ParamValue value);
  // The request must be owned by a shared_ptr.
  void Post();
  void Get();

  std::string Authorization() const { return ""; }
  static std::string Timezone();
  // 16 characters of nonceChars from the OS CSPRNG.
  static std::string CreateNoncestr();
  static std::string GetMD5x2(const std::string& text);
  static std::string GetMD5X2(const std::string& text);
  static std::string Hash(const std::string& text) { return GetMD5x2(text); }

  void AutoTimestampParam();
  // Sorts Params and sets signature; the signed text is never kept or logged.
  void GenSignature();
  // The signed text without the secret (tests).
  std::string SignatureText() const;
  std::string GenGetParams();
  void SetFormFields(engine::HttpRequestSpec& request);
  std::string GenPostJsonData();

  std::optional<engine::HttpRequestSpec> Build(const std::string& baseUrl);
  // Blanks the card number and CVC; the manager calls it once the request is done for good.
  void ForgetCardFields();
};

}  // namespace NetWorkPayC
