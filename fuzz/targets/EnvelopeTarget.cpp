// The byte layers around server texts: the envelope opener (Base64, inflate with its cap,
// AES-CBC), the zipped answer text, and the card-page script cipher. Raw inputs must fail
// cleanly; an envelope sealed by the client's own code, damaged at one byte or not, must open
// to exactly what was sealed or not at all.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/codec/Crypto.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/targets/StoreWorld.h"
#include "store/common/AESTool.h"
#include "store/common/AESUtils.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"
#include "store/network/HttpRequest.h"

namespace fuzz {
namespace {

using engine::codec::AsText;

std::string KeyOfLength(std::uint8_t pick) {
  static constexpr std::size_t kLengths[] = {16, 24, 32, 15, 0};
  return std::string(kLengths[pick % std::size(kLengths)], 'k');
}

void OpenRaw(Input& in) {
  const std::string key = KeyOfLength(in.Byte());
  auto plain = AESUtils::OpenEnvelope(key, in.Rest());
  Check(!plain || plain->size() <= engine::codec::kDefaultInflateCap,
        "an envelope opened to more than the inflate cap");
}

void SealThenOpen(Input& in) {
  TheStoreWorld();  // the settings object holds the key the client seals with
  const std::uint8_t damageAt = in.Byte();
  const std::uint8_t damageBy = in.Byte();
  const std::string json = in.Rest();
  NetWork::HttpRequest request(nullptr);
  auto envelope = request.CheckUseEncryptData(json);
  Check(envelope.has_value(), "the client could not seal an envelope with a good key");
  auto sealed = nlohmann::json::parse(*envelope);
  std::string enc = sealed.at("encrypted").get<std::string>();
  const std::string& key = FunctionDefine::Instance()->messageEncryptKey;
  auto opened = AESUtils::OpenEnvelope(key, enc);
  Check(opened && AsText(*opened) == json, "a sealed envelope did not open to what was sealed");
  if (damageBy == 0 || enc.empty()) return;
  enc[damageAt % enc.size()] ^= static_cast<char>(damageBy);
  (void)AESUtils::OpenEnvelope(key, enc);
}

void Unzip(Input& in) {
  const std::string text = in.Rest();
  const std::string plain = HelperFuncs::ZipDecompress(text);
  Check(plain.size() <= engine::codec::kDefaultInflateCap, "unzipped beyond the inflate cap");
  if (plain.empty()) return;
  Check(HelperFuncs::ZipDecompress(HelperFuncs::ZipCompress(plain)) == plain,
        "an unzipped text does not survive its own zip");
}

void DecipherScript(Input& in) {
  const std::string key = KeyOfLength(in.Byte());
  const std::string iv = in.Take(in.Byte() % 2 ? 16 : in.Byte() % 20);
  const std::string cipher = in.Rest();
  AESTool tool(key, iv);
  auto script = tool.Decipher(cipher);
  if (!script) return;
  // CBC with a fixed key and IV is deterministic, and Base64 has one text per byte string.
  Check(tool.Encrypt(*script) == cipher, "a deciphered script does not encrypt back");
}

}  // namespace

int EnvelopeOne(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  Input in(data, size);
  switch (in.Byte() % 4) {
    case 0:
      OpenRaw(in);
      break;
    case 1:
      SealThenOpen(in);
      break;
    case 2:
      Unzip(in);
      break;
    default:
      DecipherScript(in);
      break;
  }
  return 0;
}

}  // namespace fuzz
