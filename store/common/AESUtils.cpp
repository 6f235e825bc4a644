#include "store/common/AESUtils.h"

#include "engine/services/Log.h"

using engine::codec::AsBytes;
using engine::codec::Bytes;

std::optional<std::string> AESUtils::AESEncrypt(const std::string& key,
                                                std::span<const std::uint8_t> data) {
  // The receiver uses the first cipher block as the IV of the rest and drops the first plaintext
  // block. Were that block the IV itself, the first cipher block would always be E(0) and the
  // whole output the same for the same data; a second, independent random block keeps every
  // output fresh while the receiver's steps stay exactly the same.
  Bytes iv = engine::codec::RandomBytes(16);
  Bytes first = engine::codec::RandomBytes(16);
  Bytes plain;
  plain.reserve(first.size() + data.size());
  plain.insert(plain.end(), first.begin(), first.end());
  plain.insert(plain.end(), data.begin(), data.end());
  auto cipher = engine::codec::AesCbcEncrypt(AsBytes(key), iv, plain);
  if (!cipher) {
    engine::Log().Error("AESEncrypt fail: the key is {} bytes, not 16, 24 or 32", key.size());
    return std::nullopt;
  }
  return engine::codec::Base64Encode(*cipher);
}

std::optional<Bytes> AESUtils::AESDecrypt(const std::string& key, const std::string& base64) {
  auto cipher = engine::codec::Base64Decode(base64);
  if (!cipher || cipher->size() < 32) return std::nullopt;
  std::span<const std::uint8_t> all(*cipher);
  return engine::codec::AesCbcDecrypt(AsBytes(key), all.first(16), all.subspan(16));
}

std::optional<Bytes> AESUtils::OpenEnvelope(const std::string& key, const std::string& encrypted) {
  auto zipped = engine::codec::Base64Decode(encrypted);
  auto aesText = zipped ? engine::codec::ZlibInflate(*zipped) : std::nullopt;
  return aesText ? AESDecrypt(key, engine::codec::AsText(*aesText)) : std::nullopt;
}
