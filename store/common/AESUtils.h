#pragma once
// AES for the game-server envelope: CBC, PKCS#7, a random IV and a random first plaintext block.
// The receiver reads the first cipher block as the IV of the rest, so no IV is sent apart.

#include <optional>
#include <span>
#include <string>

#include "engine/codec/Crypto.h"

class AESUtils {
 public:
  static constexpr int cipherMode = 1;  // CBC

  // Base64 of AES-CBC(key, random iv, random block + data); nullopt (with an error line) for a key
  // that is not 16, 24 or 32 bytes.
  static std::optional<std::string> AESEncrypt(const std::string& key,
                                               std::span<const std::uint8_t> data);
  // The receiver's side: the first 16 cipher bytes are the IV, the rest the message.
  static std::optional<engine::codec::Bytes> AESDecrypt(const std::string& key,
                                                        const std::string& base64);
  // The receiver's side of the whole envelope member "encrypted": Base64, then zlib (inflated
  // size capped), then AESDecrypt of the text inside. nullopt when any step fails.
  static std::optional<engine::codec::Bytes> OpenEnvelope(const std::string& key,
                                                          const std::string& encrypted);
};
