#include "store/common/HelperFuncs.h"

#include <charconv>
#include <cmath>

#include "engine/codec/Crypto.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "store/common/Deflater.h"
#include "store/common/FunctionDefine.h"
#include "store/common/RandomCenter.h"

using namespace engine::codec;

std::string HelperFuncs::ZipCompress(const std::string& text) {
  if (text.empty()) return "";
  Bytes z = Deflater::Deflate(AsBytes(text));
  if (z.empty()) {
    engine::Log().Error("ZipCompress fail {}", "zlib could not deflate");
    return "";
  }
  engine::Log().Info("ZipCompress compressedData.Length = {}", z.size());
  return Base64Encode(z);
}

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

std::string HelperFuncs::Base64StringToString(const std::string& text) {
  auto bytes = Base64Decode(text);
  return bytes ? AsText(*bytes) : std::string();
}

std::string HelperFuncs::CreateRandomIds(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += DistinctIdTable[RandomIndex(DistinctIdTable.size())];
  return out;
}

std::string HelperFuncs::GetTimeStamp() {
  auto now = Device().Now();
  std::int64_t ms = engine::DaysFromCivil(now.year, now.month, now.day) * 86400000LL +
                    ((now.hour * 60LL + now.minute) * 60LL + now.second) * 1000LL + now.millisecond;
  return std::to_string(ms);
}

std::string HelperFuncs::GenerateOrderId(int userId) {
  auto now = Device().Now();
  return std::to_string(now.year) + "-" + std::to_string(now.month) + "-" +
         std::to_string(now.day) + "-" + GetTimeStamp() + "-" +
         std::to_string(RandomCenter::Instance().GetIntRange(100000, 999999)) + "-" +
         std::to_string(userId);
}

int HelperFuncs::GetUserId() {
  auto* fd = FunctionDefine::Instance();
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
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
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
  if (auto* w = engine::World::currentOrNull(); w && w->services().device)
    return *w->services().device;
  static engine::SystemDevice system;
  return system;
}
