// The byte codecs at the sizes the store uses: a signing text, a 1 KB message body.
#include <benchmark/benchmark.h>

#include "engine/codec/Crypto.h"

namespace {
using namespace engine::codec;

// A sorted parameter text plus a secret, as the game-server signature hashes it.
const std::string kSigningText =
    "app_user_id=482913&charge_id=3&distinct_id=k3v9q0x1m2n8b7c6&language=English&name=paypal"
    "&timestamp=1766444000&timezone=8a1f2e3d4c5b6a7980a1b2c3d4e5f6071";

void BM_Sha1SigningText(benchmark::State& state) {
  // DoNotOptimize keeps the compiler from dropping a hash whose result nobody reads.
  for (auto _ : state) benchmark::DoNotOptimize(Sha1Hex(kSigningText));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSigningText.size()));
}
BENCHMARK(BM_Sha1SigningText);

void BM_Md5SigningText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Md5Hex(kSigningText));
}
BENCHMARK(BM_Md5SigningText);

void BM_Aes128CbcEncrypt1K(benchmark::State& state) {
  // A 16-byte key selects AES-128. Key, IV and text are made outside the loop, so only the
  // encryption is timed.
  const Bytes key(16, 0x2b), iv = RandomBytes(16), plain(1024, 'j');
  for (auto _ : state) benchmark::DoNotOptimize(AesCbcEncrypt(key, iv, plain));
  state.SetBytesProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Aes128CbcEncrypt1K);

void BM_Aes128CbcDecrypt1K(benchmark::State& state) {
  const Bytes key(16, 0x2b), iv = RandomBytes(16), plain(1024, 'j');
  // Encrypted once, before timing, with the same key and IV that the loop decrypts with.
  const Bytes cipher = *AesCbcEncrypt(key, iv, plain);
  for (auto _ : state) benchmark::DoNotOptimize(AesCbcDecrypt(key, iv, cipher));
  state.SetBytesProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Aes128CbcDecrypt1K);

void BM_Base64Encode1K(benchmark::State& state) {
  const Bytes data = RandomBytes(1024);
  for (auto _ : state) benchmark::DoNotOptimize(Base64Encode(data));
  state.SetBytesProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Base64Encode1K);

void BM_Base64Decode1K(benchmark::State& state) {
  const std::string text = Base64Encode(RandomBytes(1024));
  for (auto _ : state) benchmark::DoNotOptimize(Base64Decode(text));
  // Counts the decoded bytes, not the characters read; Base64 spends 4 characters on every 3
  // bytes.
  state.SetBytesProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Base64Decode1K);

// Each of the 40 entries ends in a comma, and the last comma is overwritten by the closing
// bracket. This relies on at least one entry: with none, the opening bracket would be overwritten
// instead.
std::string JsonBody() {
  std::string s = "{\"code\":0,\"data\":[";
  for (int i = 0; i < 40; ++i)
    s += "{\"id\":" + std::to_string(i) + ",\"name\":\"gem pack\",\"price\":4.99},";
  s.back() = ']';
  return s + "}";
}

void BM_ZlibDeflateJson(benchmark::State& state) {
  const std::string body = JsonBody();
  for (auto _ : state) benchmark::DoNotOptimize(ZlibDeflate(body));
  // Throughput is measured on the uncompressed size.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_ZlibDeflateJson);

void BM_ZlibInflateJson(benchmark::State& state) {
  // Compressed once up front, so the loop times inflation alone.
  const Bytes z = ZlibDeflate(JsonBody());
  for (auto _ : state) benchmark::DoNotOptimize(ZlibInflate(z));
}
BENCHMARK(BM_ZlibInflateJson);

void BM_RandomIv(benchmark::State& state) {
  // 16 bytes is the AES block size, and so the length of a CBC IV.
  for (auto _ : state) benchmark::DoNotOptimize(RandomBytes(16));
}
BENCHMARK(BM_RandomIv);

void BM_FormatNumber(benchmark::State& state) {
  double v = 4.99;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatNumber(v));
    // Gives every iteration a new number (4.99, 5.99, 6.99), so the cost is not that of one
    // repeated value.
    v += 1.0;
  }
}
BENCHMARK(BM_FormatNumber);

}  // namespace
