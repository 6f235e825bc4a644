/*
 * Turns text into Base64 of its AES-CBC cipher and back, using the Key and IV text directly as
 * bytes. Both directions check the mode first and stop at the first step that fails.
 */
#include "store/common/AESTool.h"

#include "engine/codec/Crypto.h"

using engine::codec::AsBytes;

// Nothing is checked here; a wrong key size or mode shows up only as nullopt from Encrypt or
// Decipher.
AESTool::AESTool(std::string key, std::string iv, CipherMode model, PaddingMode padding)
    : Key(std::move(key)), IV(std::move(iv)), Model(model), Padding(padding) {}

bool AESTool::Supported() const {
  return Model == CipherMode::CBC && Padding == PaddingMode::PKCS7;
}

std::optional<std::string> AESTool::Encrypt(const std::string& content) const {
  if (!Supported()) return std::nullopt;
  auto cipher = engine::codec::AesCbcEncrypt(AsBytes(Key), AsBytes(IV), AsBytes(content));
  if (!cipher) return std::nullopt;
  return engine::codec::Base64Encode(*cipher);
}

std::optional<std::string> AESTool::Decipher(const std::string& base64Str) const {
  if (!Supported()) return std::nullopt;
  auto cipher = engine::codec::Base64Decode(base64Str);
  if (!cipher) return std::nullopt;
  auto plain = engine::codec::AesCbcDecrypt(AsBytes(Key), AsBytes(IV), *cipher);
  if (!plain) return std::nullopt;
  return engine::codec::AsText(*plain);
}
