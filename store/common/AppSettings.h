#pragma once
// The installation's store settings: server address, shared secrets and switches. They live
// in one JSON file outside the code (path from a program option or GRIMWARD_APP_SETTINGS),
// whose members are the fields below.

#include <optional>
#include <string>

struct AppSettings {
  std::string payCenterUrl;
  std::string payCenterAppKey;
  std::string payCenterAppSecret;
  bool isOpenMessageEncrypt = false;
  std::string messageEncryptKey;
  std::string authKey;
  std::string buildCode;
  bool isPayCenter = false;
  std::string serverEmail;
  // A CA bundle to trust instead of the system's (loopback tests only).
  std::string caFile;

  template <class V>
  void Fields(V& v) {
    v("payCenterUrl", payCenterUrl);
    v("payCenterAppKey", payCenterAppKey);
    v("payCenterAppSecret", payCenterAppSecret);
    v("isOpenMessageEncrypt", isOpenMessageEncrypt);
    v("messageEncryptKey", messageEncryptKey);
    v("authKey", authKey);
    v("buildCode", buildCode);
    v("isPayCenter", isPayCenter);
    v("serverEmail", serverEmail);
    v("caFile", caFile);
  }
};

inline constexpr const char* kAppSettingsEnv = "GRIMWARD_APP_SETTINGS";

// The option's path when given, else the environment variable's; nullopt when neither is set.
std::optional<std::string> AppSettingsPath(const std::optional<std::string>& option);

// Reads and checks a settings text. On failure error names the field (or says the text is not
// JSON) and out is untouched. Every member but caFile is required; the address must be
// https://, the secrets non-empty, and the message key a valid AES key size.
bool ParseAppSettings(const std::string& text, AppSettings& out, std::string& error);
bool LoadAppSettings(const std::string& path, AppSettings& out, std::string& error);

// True for 16, 24 or 32 bytes.
bool IsAesKeySize(std::size_t bytes);

// Blanks the secrets out of every later log line.
void RegisterAppSecrets(const AppSettings& settings);
