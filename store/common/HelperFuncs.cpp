#include "store/common/HelperFuncs.h"

#include <charconv>
#include <cmath>

#include "engine/codec/Crypto.h"
#include "engine/codec/NumberChars.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "store/common/Deflater.h"
#include "store/common/FunctionDefine.h"
#include "store/common/RandomCenter.h"

using namespace engine::codec;

std::string HelperFuncs::ZipCompress(const std::string& text) {
  if (text.empty()) return "";
  Bytes z = Deflater::Deflate(AsBytes(text));
  // An empty result is taken as failure, since a complete zlib stream has a header and checksum
  // even for tiny input.
  if (z.empty()) {
    engine::Log().Error("ZipCompress fail {}", "zlib could not deflate");
    return "";
  }
  engine::Log().Info("ZipCompress compressedData.Length = {}", z.size());
  return Base64Encode(z);
}

// Undoes ZipCompress in reverse order: Base64 first, then inflation. Each stage logs its own
// reason, because the returned text is the same for both.
std::string HelperFuncs::ZipDecompress(const std::string& text) {
  if (text.empty()) return "";
  auto z = Base64Decode(text);
  if (!z) {
    engine::Log().Error("ZipDecompress fail {}", "the text is not Base64");
    return "";
  }
  auto plain = ZlibInflate(*z);
  if (!plain) {
    engine::Log().Error("ZipDecompress fail {}",
                        "the stream is damaged or inflates beyond the size limit");
    return "";
  }
  return AsText(*plain);
}

std::string HelperFuncs::StringToBase64String(const std::string& text) {
  return Base64Encode(text);
}

// Unlike ZipDecompress, this logs nothing when the text cannot be decoded.
std::string HelperFuncs::Base64StringToString(const std::string& text) {
  auto bytes = Base64Decode(text);
  return bytes ? AsText(*bytes) : std::string();
}

std::string HelperFuncs::CreateRandomIds(int count) {
  std::string out;
  // The index is drawn afresh for each character, so characters may repeat; a zero or negative
  // count gives an empty text.
  for (int i = 0; i < count; ++i) out += DistinctIdTable[RandomIndex(DistinctIdTable.size())];
  return out;
}

std::string HelperFuncs::GetTimeStamp() {
  auto now = Device().Now();
  // Whole days become milliseconds, then the time of day is added: 1970-01-02 00:00:01.005 gives
  // 86400000 + 1000 + 5 = 86401005. The LL factors keep the arithmetic in 64 bits.
  std::int64_t ms = engine::DaysFromCivil(now.year, now.month, now.day) * 86400000LL +
                    ((now.hour * 60LL + now.minute) * 60LL + now.second) * 1000LL + now.millisecond;
  return std::to_string(ms);
}

std::string HelperFuncs::GenerateOrderId(int userId) {
  auto now = Device().Now();
  // Month and day are not padded, so an id made on 5 March 2024 begins with 2024-3-5.
  return std::to_string(now.year) + "-" + std::to_string(now.month) + "-" +
         std::to_string(now.day) + "-" + GetTimeStamp() + "-" +
         std::to_string(RandomCenter::Instance().GetIntRange(100000, 999999)) + "-" +
         std::to_string(userId);
}

int HelperFuncs::GetUserId() {
  auto* fd = FunctionDefine::Instance();
  // 0 is also the initial value of userId, so it can equally mean that no id has been loaded yet.
  return fd ? fd->userId : 0;
}

std::string HelperFuncs::AutoDoubleCash(double cash) {
  // Truncate the decimal text, not cash * 10000: in binary 19.99 * 10000 is 199899.999..., which
  // the multiply-and-truncate form would show as 19.98.
  std::string text = FormatNumber(cash);
  if (text.find_first_of("en") != std::string::npos) {
    double v = std::trunc(std::trunc(cash * 10000) / 100) / 100;
    // Room for the largest double written out in full (309 digits), as a server may send one.
    char buf[400];
    auto res = engine::codec::ToChars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    text.assign(buf, res.ec == std::errc{} ? res.ptr : buf);
  }
  auto dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1, 2);
  frac.resize(2, '0');
  if (frac == "00") return whole == "-0" ? "0" : whole;
  if (frac[1] == '0') return whole + "." + frac[0];
  return whole + "." + frac;
}

void HelperFuncs::ShowNotification(const std::string& text) {
  engine::Log().Info("<color=yellow>ShowNotification = {}</color>", text);
}

engine::Device& HelperFuncs::Device() {
  // The world is looked up on each call, so a change of world takes effect at once.
  if (auto* w = engine::World::currentOrNull(); w && w->services().device)
    return *w->services().device;
  static engine::SystemDevice system;
  return system;
}

// Plain range checks do not depend on the locale, and the bytes of a multi-byte UTF-8 character
// fall outside them.
bool HelperFuncs::IsNumberChar(char c) { return c >= '0' && c <= '9'; }
bool HelperFuncs::IsLetterChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool HelperFuncs::IsLetterNumberChar(char c) { return IsLetterChar(c) || IsNumberChar(c); }
bool HelperFuncs::IsEmailChar(char c) {
  return IsLetterNumberChar(c) || c == '-' || c == '.' || c == '@' || c == '_';
}
bool HelperFuncs::IsCardNumberChar(char c) { return IsNumberChar(c) || c == ' '; }
bool HelperFuncs::IsCardDateChar(char c) { return IsNumberChar(c) || c == '/'; }
bool HelperFuncs::IsEnNameChar(char c) { return IsLetterChar(c); }
bool HelperFuncs::IsPhoneNumberChar(char c) { return IsNumberChar(c) || c == '+'; }
bool HelperFuncs::IsCountryCodeChar(char c) { return IsLetterChar(c); }
bool HelperFuncs::IsStateChar(char c) { return IsLetterChar(c) || c == ' '; }
bool HelperFuncs::IsCityChar(char c) { return IsLetterChar(c) || c == ' '; }
bool HelperFuncs::IsCashChar(std::string_view text, char c) {
  if (IsNumberChar(c)) return true;
  // The text must not yet contain c: a dot is accepted after 12 but refused after 12.5. Position
  // is not checked.
  if (c == '.' || c == '$') return text.find(c) == std::string_view::npos;
  return false;
}
bool HelperFuncs::IsCashCharNoMark(std::string_view text, char c) {
  if (IsNumberChar(c)) return true;
  return c == '.' && text.find('.') == std::string_view::npos;
}

bool HelperFuncs::IsEmailString(std::string_view text) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto at = text.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  for (std::size_t i = 0; i < at; ++i) {
    char c = lower(text[i]);
    if (!((c >= 'a' && c <= 'z') || IsNumberChar(c) || c == '-' || c == '_' || c == '.'))
      return false;
  }
  // The domain: [0-9a-z]+ "." [a-z]{2,3} and optionally "." [a-z]{2}.
  std::string_view domain = text.substr(at + 1);
  std::string_view parts[3];
  int count = 0;
  std::size_t start = 0;
  // The loop runs one step past the end so that the last part is closed too; mail.co.uk yields
  // mail, co and uk.
  for (std::size_t i = 0; i <= domain.size(); ++i) {
    if (i == domain.size() || domain[i] == '.') {
      // A fourth part is refused before it could be written beyond the array.
      if (count == 3) return false;
      parts[count++] = domain.substr(start, i - start);
      start = i + 1;
    }
  }
  if (count < 2) return false;
  auto all = [&](std::string_view part, bool digits) {
    for (char raw : part) {
      char c = lower(raw);
      if (!((c >= 'a' && c <= 'z') || (digits && IsNumberChar(c)))) return false;
    }
    return true;
  };
  // all() accepts an empty part, so emptiness is tested separately here and by the length checks
  // below.
  if (parts[0].empty() || !all(parts[0], true)) return false;
  if (parts[1].size() < 2 || parts[1].size() > 3 || !all(parts[1], false)) return false;
  return count == 2 || (parts[2].size() == 2 && all(parts[2], false));
}
