#pragma once
// AES with a fixed key and IV text (the card-page scripts).

#include <optional>
#include <string>

enum class CipherMode { CBC = 1, ECB = 2, OFB = 3, CFB = 4, CTS = 5 };
enum class PaddingMode { None = 1, PKCS7 = 2, Zeros = 3, ANSIX923 = 4, ISO10126 = 5 };

class AESTool {
 public:
  std::string Key;
  std::string IV;
  CipherMode Model = CipherMode::CBC;
  PaddingMode Padding = PaddingMode::PKCS7;

  AESTool(std::string key, std::string iv, CipherMode model = CipherMode::CBC,
          PaddingMode padding = PaddingMode::PKCS7);

  // Base64 of the encrypted UTF-8 bytes; nullopt for a bad key or IV size or an unsupported
  // mode (only CBC with PKCS#7 is spoken).
  std::optional<std::string> Encrypt(const std::string& content) const;
  // The UTF-8 text of the decrypted Base64 bytes; nullopt when anything does not fit.
  std::optional<std::string> Decipher(const std::string& base64Str) const;

 private:
  bool Supported() const;
};
