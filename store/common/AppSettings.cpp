/*
 * Finds, reads and checks the store's JSON settings, then hands them over whole or not at all.
 * ParseAppSettings works on a local copy in stages: JSON shape, missing members, member types,
 * then the rules for single values. The first failure ends the work and sets the error text;
 * LoadAppSettings adds the path to it.
 */
#include "store/common/AppSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/codec/Record.h"
#include "engine/services/Log.h"

namespace {
// Walks the same field list as the codec to find members the file lacks.
struct MissingFinder {
  const engine::codec::MessageJson* json;
  std::string missing;
  template <class F>
  void operator()(const char* name, F&) {
    // Only the first missing name is kept, in the order of Fields; caFile may be absent.
    if (missing.empty() && std::string_view(name) != "caFile" && !json->contains(name))
      missing = name;
  }
};
}  // namespace

std::optional<std::string> AppSettingsPath(const std::optional<std::string>& option) {
  if (option && !option->empty()) return option;
  // An empty option falls through to here, and an empty variable counts as unset.
  if (const char* env = std::getenv(kAppSettingsEnv); env && *env) return std::string(env);
  return std::nullopt;
}

bool IsAesKeySize(std::size_t bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }

bool ParseAppSettings(const std::string& text, AppSettings& out, std::string& error) {
  // The false argument turns off exceptions, so bad text comes back as a discarded value.
  auto json = engine::codec::MessageJson::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "app settings: not a JSON object";
    return false;
  }
  AppSettings s;
  MissingFinder finder{&json, {}};
  // Runs before decoding, so an absent member is reported as missing and not as a decoding
  // failure.
  s.Fields(finder);
  if (!finder.missing.empty()) {
    error = "app settings: missing field \"" + finder.missing + "\"";
    return false;
  }
  std::string why;
  if (!engine::codec::FromJson(json, s, why)) {
    // The codec names the member as "$.field".
    if (why.rfind("$.", 0) == 0) why = why.substr(2);
    error = "app settings: field " + why;
    return false;
  }
  // Returns true when the value is empty, so the chain below stops at the first empty field and
  // error names that one.
  auto empty = [&](const char* name, const std::string& v) {
    if (!v.empty()) return false;
    error = std::string("app settings: field \"") + name + "\" is empty";
    return true;
  };
  if (empty("payCenterUrl", s.payCenterUrl) || empty("payCenterAppKey", s.payCenterAppKey) ||
      empty("payCenterAppSecret", s.payCenterAppSecret) || empty("authKey", s.authKey))
    return false;
  if (s.payCenterUrl.rfind("https://", 0) != 0) {
    error = "app settings: field \"payCenterUrl\" must start with https://";
    return false;
  }
  // The length is checked only with encryption on; when it is off, an empty key passes.
  if (s.isOpenMessageEncrypt && !IsAesKeySize(s.messageEncryptKey.size())) {
    error = "app settings: field \"messageEncryptKey\" must be 16, 24 or 32 bytes, not " +
            std::to_string(s.messageEncryptKey.size());
    return false;
  }
  while (!s.payCenterUrl.empty() && s.payCenterUrl.back() == '/') s.payCenterUrl.pop_back();
  // Reached only after every check, with trailing slashes already cut from the address.
  out = std::move(s);
  return true;
}

bool LoadAppSettings(const std::string& path, AppSettings& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "app settings: cannot read file " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!ParseAppSettings(text.str(), out, error)) {
    error += " (in " + path + ")";
    return false;
  }
  return true;
}

void RegisterAppSecrets(const AppSettings& s) {
  for (const auto* secret :
       {&s.payCenterAppKey, &s.payCenterAppSecret, &s.messageEncryptKey, &s.authKey})
    engine::Log().RegisterSecret(*secret);
}
