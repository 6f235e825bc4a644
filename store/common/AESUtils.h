#pragma once
// AES for the game-server envelope: CBC, PKCS#7, a fresh random IV that is sent as the first
// plaintext block (so the first cipher block is the encryption of a zero block).

#include <optional>
#include <span>
#include <string>

#include "engine/codec/Crypto.h"

class AESUtils {
 public:
  static constexpr int cipherMode = 1;  // CBC

  // Base64 of AES-CBC(key, iv, iv + data); nullopt (with an error line) for a key that is not
  // 16, 24 or 32 bytes.
  static std::optional<std::string> AESEncrypt(const std::string& key,
                                               std::span<const std::uint8_t> data);
  // The receiver's side: the first 16 cipher bytes are the IV, the rest the message.
  static std::optional<engine::codec::Bytes> AESDecrypt(const std::string& key,
                                                        const std::string& base64);
};
