/*
 * Checks the hash, Base64, AES-CBC, random, zlib and number-formatting helpers of engine::codec.
 * Hashes and ciphers are compared with fixed vectors, and encoders are also run backwards, so that
 * the decoder must return the exact input. Separate cases feed the decoders damaged input and
 * expect an empty optional instead of partial data. The tests share only constants and the hex
 * helper; the one that swaps the global C++ locale puts the old one back at its end.
 */
#include "engine/codec/Crypto.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <set>
#include <string>

namespace {
using namespace engine::codec;
using namespace std::literals;

Bytes FromHex(std::string_view hex) {
  Bytes out;
  // Each pair of digits becomes one byte, so "0aff" gives {10, 255}. Comparing i + 1 with the size
  // leaves out an unpaired last digit and avoids the unsigned wrap that size() - 1 would have on
  // an empty string.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

TEST(Digest, KnownAnswers) {
  struct Case {
    std::string_view text, sha1, md5;
  } cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12",
       "9e107d9d372bb6826bd81d3542a419d6"},
      // UTF-8 bytes go in as they are (digest from the openssl command line).
      {"Grimward ✓ ünïcödé", "49e91df84145873745b155513f716424eb755463", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sha1Hex(c.text), c.sha1) << c.text;
    // The text and byte overloads must agree on the same input.
    EXPECT_EQ(Sha1Hex(AsBytes(c.text)), c.sha1) << c.text;
    if (!c.md5.empty()) {
      EXPECT_EQ(Md5Hex(c.text), c.md5) << c.text;
    }
  }
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"abc", "YWJj"},
  };
  for (const auto& [plain, text] : cases) {
    EXPECT_EQ(Base64Encode(plain), text);
    auto back = Base64Decode(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(AsText(*back), plain);
  }
  // Every byte value, including the two alphabet ends "+" and "/".
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  const std::string text = Base64Encode(all);
  // "+" and "/" encode the 6-bit values 62 and 63, so finding both shows that the input reaches
  // the end of the alphabet.
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  // Comparing the optional with a plain value also fails when decoding is refused.
  EXPECT_EQ(Base64Decode(text), all);
}

TEST(Base64, RejectsMalformedText) {
  // "Zh==" and "Zm9=" have the right shape but leave non-zero bits under the padding: "h" is 33
  // (100001), and one output byte uses only its top two bits, so the canonical form is "Zg==". "-"
  // and "_" belong to the URL alphabet. The sv suffix keeps the final NUL; without it the text
  // would end at "Zm9v", which is valid.
  const std::string_view bad[] = {"Zg",   "Zg=",  "Zg=a",     "Z===",    "====",
                                  "=Zg=", "Zh==", "Zm9=",     "Zm9v\n",  "Zm 9v",
                                  "Zm-v", "Zm_v", "Zg==Zg==", "Zm9v\0"sv};
  for (std::string_view text : bad) {
    EXPECT_FALSE(Base64Decode(text)) << text;
  }
}

// Vectors from `openssl enc -aes-<n>-cbc -K <key> -iv f0e0d0c0b0a090807060504030201000`.
constexpr std::string_view kIv = "f0e0d0c0b0a090807060504030201000";
constexpr std::string_view kKey128 = "000102030405060708090a0b0c0d0e0f";

// Keys of 16, 24 and 32 bytes select AES-128, AES-192 and AES-256. The 27-byte text gets 5 padding
// bytes, which gives two blocks, or 64 hex digits.
TEST(AesCbc, MatchesTheCommandLineForEveryKeySize) {
  struct Case {
    std::string_view key, plain, cipher;
  } cases[] = {
      {kKey128, "Grimward wave 7: 12 goblins",
       "177cfa850f0f4e843684dd1cb0721e35109881042a4c411d1ac1eb51f511f629"},
      {"000102030405060708090a0b0c0d0e0f1011121314151617", "Grimward wave 7: 12 goblins",
       "1fe698fb1ceeac2066dbd5074dd23d312fccee0437e865160ee7a6d58979cd39"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
       "Grimward wave 7: 12 goblins",
       "440b28df711b63e50870310c6ee560e92a53bdc3371494a2e1b76eb3668083e2"},
      // Empty plain text: one whole block of padding.
      {kKey128, "", "6431995611c0a30f53df1710cfc3eb76"},
      // Exactly one block: a second block of padding follows.
      {kKey128, "0123456789abcdef",
       "88c75281d5a69df422751c7f6bd7d57add55166408a1cd14ddb57b69e6e26253"},
  };
  const Bytes iv = FromHex(kIv);
  for (const auto& c : cases) {
    const Bytes key = FromHex(c.key);
    auto enc = AesCbcEncrypt(key, iv, AsBytes(c.plain));
    ASSERT_TRUE(enc) << c.key;
    EXPECT_EQ(HexLower(*enc), c.cipher) << c.key;
    auto dec = AesCbcDecrypt(key, iv, *enc);
    ASSERT_TRUE(dec) << c.key;
    EXPECT_EQ(AsText(*dec), c.plain);
  }
}

TEST(AesCbc, FirstBlockMatchesTheStandardVector) {
  // SP 800-38A F.2.1, first block; PKCS#7 adds a second block after it.
  auto enc = AesCbcEncrypt(FromHex("2b7e151628aed2a6abf7158809cf4f3c"),
                           FromHex("000102030405060708090a0b0c0d0e0f"),
                           FromHex("6bc1bee22e409f96e93d7e117393172a"));
  ASSERT_TRUE(enc);
  ASSERT_EQ(enc->size(), 32u);
  // In CBC the first cipher block depends only on the key, the IV and the first plain block, so
  // the padding block behind it cannot change these 16 bytes.
  EXPECT_EQ(HexLower({enc->data(), 16}), "7649abac8119b246cee98e9b12e9197d");
}

TEST(AesCbc, RefusesBadKeysIvsAndPadding) {
  const Bytes iv = FromHex(kIv), key = FromHex(kKey128);
  // This is the cipher text of the empty string under this key and IV. It decrypts with the right
  // lengths, so a refusal below comes from the wrong length alone.
  const Bytes good = FromHex("6431995611c0a30f53df1710cfc3eb76");
  for (std::size_t len : {0u, 1u, 15u, 17u, 20u, 31u, 33u, 64u}) {
    // The list leaves out 16, 24 and 32, the valid key sizes.
    const Bytes k(len, 7);
    EXPECT_FALSE(AesCbcEncrypt(k, iv, AsBytes("x"))) << len;
    EXPECT_FALSE(AesCbcDecrypt(k, iv, good)) << len;
  }
  for (std::size_t len : {0u, 8u, 15u, 17u, 32u}) {
    const Bytes v(len, 7);
    EXPECT_FALSE(AesCbcEncrypt(key, v, AsBytes("x"))) << len;
    EXPECT_FALSE(AesCbcDecrypt(key, v, good)) << len;
  }
  // Blocks made with `openssl enc -nopad` whose last plain bytes are no valid padding:
  // a zero pad byte, "01 02 03" (pad 3 but not all threes), and a pad byte above 16.
  for (std::string_view hex :
       {"7702fc9b71c63d26a2f09df5c445102a", "ab73d2f3742a5c9a507c25cdfeae84e2",
        "fd8e9a0689ae8c65459a4f7e6e57bb32"}) {
    EXPECT_FALSE(AesCbcDecrypt(key, iv, FromHex(hex))) << hex;
  }
  // Not whole blocks, or nothing at all.
  EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes{}));
  EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes(good.begin(), good.begin() + 15)));
  EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes(17, 1)));
}

TEST(Random, BytesAndIndicesStayInRange) {
  EXPECT_TRUE(RandomBytes(0).empty());
  const Bytes a = RandomBytes(32), b = RandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);  // 2^-256 chance of a false failure
  // A bound of 0 leaves no index to pick; the agreed result is 0.
  EXPECT_EQ(RandomIndex(0), 0u);
  EXPECT_EQ(RandomIndex(1), 0u);
  // The upper end is exclusive, so (5, 5) is empty and (5, 2) is reversed; both give the lower
  // bound.
  EXPECT_EQ(RandomRange(5, 5), 5);
  EXPECT_EQ(RandomRange(5, 2), 5);
  std::set<std::uint64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const auto v = RandomIndex(36);
    ASSERT_LT(v, 36u);
    seen.insert(v);
    const int r = RandomRange(100000, 999999);
    ASSERT_GE(r, 100000);
    ASSERT_LT(r, 999999);
    // The widest range must not overflow on the way.
    (void)RandomRange(INT_MIN, INT_MAX);
  }
  EXPECT_EQ(seen.size(), 36u);  // each missed with chance (35/36)^2000
  EXPECT_LT(RandomIndex(UINT64_MAX), UINT64_MAX);
}

TEST(Zlib, RoundTripsTextAndBytes) {
  for (std::string_view text :
       {"", "a", "hello hello hello", "{\"code\":0,\"message\":\"金币 +120 ✓ Ünïcödé 🎯\"}"}) {
    const Bytes z = ZlibDeflate(text);
    // A 2-byte header and a 4-byte Adler-32 checksum are present even for empty text.
    ASSERT_GE(z.size(), 6u);
    EXPECT_EQ(z[0], 0x78);  // RFC 1950 header: deflate, 32 KiB window
    EXPECT_EQ(z[1], 0x9c);  // default level
    auto back = ZlibInflate(z);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(AsText(*back), text);
  }
  // A stream made elsewhere (Python's zlib.compress) reads back.
  auto other = ZlibInflate(FromHex("789ccb48cdc9c957c84090003a2e067d"));
  ASSERT_TRUE(other);
  EXPECT_EQ(AsText(*other), "hello hello hello");
  // Output that spans many internal chunks.
  Bytes big = RandomBytes(300000);
  EXPECT_EQ(ZlibInflate(ZlibDeflate(big)), big);
}

TEST(Zlib, RefusesDamagedStreams) {
  const Bytes z = ZlibDeflate("hello hello hello");
  // Cutting three bytes leaves the data whole but only one of the four checksum bytes.
  Bytes truncated(z.begin(), z.end() - 3);
  Bytes badCheck = z;
  badCheck.back() ^= 1;
  Bytes trailing = z;
  trailing.push_back(0);
  // Skipping two bytes drops the zlib header and leaves a bare deflate stream.
  Bytes rawDeflate(z.begin() + 2, z.end());
  for (const Bytes& bad : {Bytes{}, truncated, badCheck, trailing, rawDeflate, Bytes{1, 2, 3, 4}})
    EXPECT_FALSE(ZlibInflate(bad));
}

TEST(Zlib, CapsTheInflatedSize) {
  const Bytes zeros(9u << 20, 0);  // 9 MiB of zeros deflate to a few KiB
  const Bytes bomb = ZlibDeflate(zeros);
  // The input is far below the cap, so only the growing output can cause the refusal.
  ASSERT_LT(bomb.size(), 64u * 1024);
  EXPECT_FALSE(ZlibInflate(bomb));  // default cap 8 MiB
  EXPECT_EQ(ZlibInflate(bomb, 16u << 20), zeros);
  const Bytes z = ZlibDeflate(Bytes(1000, 'x'));
  // The cap is inclusive: 1000 bytes fit a cap of 1000 but not one of 999.
  EXPECT_TRUE(ZlibInflate(z, 1000));
  EXPECT_FALSE(ZlibInflate(z, 999));
}

// A locale with "," as the decimal separator must not leak into the text.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3, not the digit, asks for groups of three: a stream using this facet
  // would print 1234567.5 as "1.234.567,5".
  std::string do_grouping() const override { return "\3"; }
};

TEST(FormatNumber, ShortestRoundTripWithAPoint) {
  // The new locale owns the facet and deletes it. The call returns the locale that was global
  // before.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  // The rows pin both ends of plain notation: 0.00001 stays plain while 0.000001 turns into
  // "1e-06", and 123456789012345 with its 15 digits stays plain while 1e15 turns into "1e+15".
  const std::pair<double, std::string_view> cases[] = {
      {10, "10"},           {0, "0"},
      {-3, "-3"},           {4.99, "4.99"},
      {0.1, "0.1"},         {12.05, "12.05"},
      {1000000, "1000000"}, {1234567.5, "1234567.5"},
      {0.00001, "0.00001"}, {0.000001, "1e-06"},
      {1e15, "1e+15"},      {123456789012345, "123456789012345"},
      {-0.5, "-0.5"},       {1.0 / 3, "0.3333333333333333"},
  };
  // These checks use EXPECT because a failed ASSERT would return early and leave the comma locale
  // in place for later tests.
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text) << text;
  // The comparison is exact: the printed digits must lead back to the same double.
  for (double v : {0.1, 1.0 / 3, 2.0 / 7, 1e-300, 6.02214076e23, 4.999})
    EXPECT_EQ(std::stod(FormatNumber(v)), v);
  std::locale::global(previous);
}

}  // namespace
