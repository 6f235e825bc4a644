/*
 * Turns bytes into digests, text, cipher text, compressed streams and random numbers through
 * OpenSSL and zlib. The public functions are mostly thin fronts: both digests run through Digest,
 * both AES directions through AesCbc, and the random functions through FillRandom, which falls
 * back to the system source and aborts if that fails too. No state is kept here between calls;
 * each cipher context or zlib stream lives for one call and is released on every return path.
 */
#include "engine/codec/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/random.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/codec/NumberChars.h"
#include "engine/services/Log.h"

namespace engine::codec {
namespace {

// EVP_Digest reports the real length in len, so one buffer of the largest size serves any
// algorithm and only the used part becomes hex. A failure is logged and gives an empty string.
std::string Digest(const EVP_MD* md, std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, EVP_MAX_MD_SIZE> out{};
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, md, nullptr) != 1) {
    Log().Error("digest {} failed", EVP_MD_get0_name(md));
    return {};
  }
  return HexLower({out.data(), len});
}

const EVP_CIPHER* AesCbcFor(std::size_t keyLength) {
  switch (keyLength) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      return nullptr;
  }
}

// Lets unique_ptr release the OpenSSL context, so the early returns in AesCbc do not leak it.
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<Bytes> AesCbc(bool encrypt, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> iv, std::span<const std::uint8_t> in) {
  const EVP_CIPHER* cipher = AesCbcFor(key.size());
  if (!cipher || iv.size() != 16) return std::nullopt;
  // EVP takes int lengths; one block of padding must still fit.
  if (in.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - 32)
    return std::nullopt;
  // Only decryption refuses empty input: encrypting nothing is valid and yields one block of pure
  // padding.
  if (!encrypt && (in.empty() || in.size() % 16 != 0)) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Padding adds 1 to 16 bytes, a whole block when the input is already aligned: 16 bytes become
  // 32, 20 become 32. The spare block covers this, and the resize below trims to what was written.
  Bytes out(in.size() + 16);
  int written = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) !=
      1)
    return std::nullopt;
  // Encryption writes the padded last block here; decryption checks and strips the padding, so a
  // malformed one is noticed only at this step.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time. Every other byte maps to -1, '=' included, which is how
// the decoder detects characters it must refuse.
constexpr std::array<std::int8_t, 256> MakeBase64Table() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kBase64Alphabet[i])] = std::int8_t(i);
  return t;
}
constexpr auto kBase64Table = MakeBase64Table();

// The kernel's random source (the browser's in a page), without OpenSSL.
bool SystemRandom(std::uint8_t* out, std::size_t n) {
#ifdef __EMSCRIPTEN__
  // getentropy refuses requests above 256 bytes, so larger ones are split.
  for (std::size_t i = 0; i < n; i += 256)
    if (getentropy(out + i, std::min<std::size_t>(256, n - i)) != 0) return false;
  return true;
#else
  // A short read counts as failure, so a partly filled buffer is never accepted.
  return getrandom(out, n, 0) == static_cast<ssize_t>(n);
#endif
}

// Returns only once all n bytes are filled; since it aborts otherwise, callers have no error to
// check.
void FillRandom(std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    // RAND_bytes takes an int count; feed it in slices.
    const int slice = static_cast<int>(std::min<std::size_t>(n, 1u << 20));
    if (RAND_bytes(out, slice) != 1) {
      // The OpenSSL pool failed; ask the kernel directly before giving up.
      if (!SystemRandom(out, static_cast<std::size_t>(slice))) {
        Log().Error("the OS random source failed; stopping rather than making guessable secrets");
        std::abort();
      }
    }
    out += slice;
    n -= static_cast<std::size_t>(slice);
  }
}

std::uint64_t RandomU64() {
  std::uint64_t v = 0;
  FillRandom(reinterpret_cast<std::uint8_t*>(&v), sizeof v);
  return v;
}

}  // namespace

std::string HexLower(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s(bytes.size() * 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // High nibble first: 0x3f becomes "3f".
    s[2 * i] = kDigits[bytes[i] >> 4];
    s[2 * i + 1] = kDigits[bytes[i] & 0x0f];
  }
  return s;
}

std::string Sha1Hex(std::span<const std::uint8_t> bytes) { return Digest(EVP_sha1(), bytes); }
std::string Sha1Hex(std::string_view text) { return Sha1Hex(AsBytes(text)); }
std::string Md5Hex(std::span<const std::uint8_t> bytes) { return Digest(EVP_md5(), bytes); }
std::string Md5Hex(std::string_view text) { return Md5Hex(AsBytes(text)); }

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  // Rounds up to whole groups of three bytes, four characters each: 4 bytes give 8 characters.
  // Filling with '=' up front means the tail only overwrites the characters that carry data.
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, o += 4) {
    const std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) |
                            std::uint32_t(bytes[i + 2]);
    o[0] = kBase64Alphabet[(v >> 18) & 63];
    o[1] = kBase64Alphabet[(v >> 12) & 63];
    o[2] = kBase64Alphabet[(v >> 6) & 63];
    o[3] = kBase64Alphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {  // the padding is already in place
    // One leftover byte fills two characters, two fill three. The byte 0x4d splits into 010011 and
    // 01 padded to 010000, giving "TQ==".
    std::uint32_t v = std::uint32_t(bytes[i]) << 16;
    if (rest == 2) v |= std::uint32_t(bytes[i + 1]) << 8;
    o[0] = kBase64Alphabet[(v >> 18) & 63];
    o[1] = kBase64Alphabet[(v >> 12) & 63];
    if (rest == 2) o[2] = kBase64Alphabet[(v >> 6) & 63];
  }
  return out;
}

std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t pad = 0;
  // The length is a nonzero multiple of 4 here, so reading the second to last character stays in
  // bounds.
  if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const std::size_t valid = last ? 4 - pad : 4;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      std::int8_t d = 0;
      if (k < valid) {
        d = kBase64Table[static_cast<unsigned char>(text[i + k])];
        if (d < 0) return std::nullopt;  // also catches '=' before the end
      }
      // Padding positions shift in zero bits, so v holds 24 bits whatever the padding and the byte
      // shifts below stay the same.
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    // Two valid characters carry one byte, three carry two, four carry three. "TQ==" gives v =
    // 0x4d0000 and the byte 0x4d; "TR==" gives 0x4d1000, whose leftover bit makes the check below
    // refuse it.
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (valid >= 3) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (valid == 4) out.push_back(static_cast<std::uint8_t>(v));
    // Bits that no output byte carries must be zero, so each byte string has one text.
    if ((valid == 2 && (v & 0xffff) != 0) || (valid == 3 && (v & 0xff) != 0)) return std::nullopt;
  }
  return out;
}

std::optional<Bytes> AesCbcEncrypt(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv16,
                                   std::span<const std::uint8_t> plain) {
  return AesCbc(true, key, iv16, plain);
}

std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv16,
                                   std::span<const std::uint8_t> cipher) {
  return AesCbc(false, key, iv16, cipher);
}

Bytes RandomBytes(std::size_t n) {
  Bytes out(n);
  if (n > 0) FillRandom(out.data(), n);
  return out;
}

std::uint64_t RandomIndex(std::uint64_t n) {
  // Also keeps zero away from the remainder operations below.
  if (n <= 1) return 0;
  // Reject draws from the incomplete top slice of the 64-bit range: what is left is a whole
  // number of copies of [0, n), so the remainder is uniform.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                              (std::numeric_limits<std::uint64_t>::max() % n + 1) % n;
  // The excess is 2^64 mod n. For n = 10 it is 6, so the top 6 values are redrawn; for a power of
  // two it is 0 and nothing is rejected. Less than half the range is ever excluded, so on average
  // fewer than two draws are needed.
  for (;;) {
    const std::uint64_t v = RandomU64();
    if (v <= limit) return v % n;
  }
}

int RandomRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the difference of two ints can overflow int, as with the full range
  // from INT_MIN to INT_MAX.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                               static_cast<std::int64_t>(minInclusive));
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(RandomIndex(span)));
}

Bytes ZlibDeflate(std::span<const std::uint8_t> bytes) {
  // compress2 reads size as the buffer's capacity and overwrites it with the length produced,
  // hence the worst-case allocation here and the resize after success.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes out(size);
  if (bytes.size() > std::numeric_limits<uLong>::max() ||
      compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    Log().Error("zlib deflate of {} bytes failed", bytes.size());
    return {};
  }
  out.resize(size);
  return out;
}

Bytes ZlibDeflate(std::string_view text) { return ZlibDeflate(AsBytes(text)); }

std::optional<Bytes> ZlibInflate(std::span<const std::uint8_t> bytes, std::size_t maxOutput) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  // Declared after a successful inflateInit, so each later return frees zlib's state.
  struct End {
    z_stream* z;
    ~End() { inflateEnd(z); }
  } end{&zs};

  Bytes out;
  std::array<std::uint8_t, 16384> chunk{};
  std::size_t offered = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (zs.avail_in == 0 && offered < bytes.size()) {
      // avail_in is a 32-bit count on common platforms, so large input is offered in slices of at
      // most 1 GiB, a new one once the last is consumed.
      const std::size_t n = std::min<std::size_t>(bytes.size() - offered, 1u << 30);
      zs.next_in = const_cast<Bytef*>(bytes.data() + offered);
      zs.avail_in = static_cast<uInt>(n);
      offered += n;
    }
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    // Z_BUF_ERROR with room to write means the input ran out: a truncated stream.
    if (rc != Z_OK && rc != Z_STREAM_END) return std::nullopt;
    const std::size_t produced = chunk.size() - zs.avail_out;
    // Checked before appending, so out never grows past the cap; output of exactly maxOutput bytes
    // is accepted.
    if (out.size() + produced > maxOutput) return std::nullopt;
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
  }
  if (zs.avail_in != 0 || offered != bytes.size()) return std::nullopt;  // trailing bytes
  return out;
}

std::string FormatNumber(double value) {
  std::array<char, 64> buf{};
  const double mag = std::fabs(value);
  // Without a format, ToChars picks the shorter form and would write 100000 as "1e+05"; fixed
  // keeps ordinary magnitudes plain. NaN fails these comparisons and takes the other branch.
  const bool plain = mag == 0.0 || (mag >= 1e-5 && mag < 1e15);
  const auto r = plain
                     ? ToChars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed)
                     : ToChars(buf.data(), buf.data() + buf.size(), value);
  if (r.ec != std::errc{}) return "0";
  return {buf.data(), r.ptr};
}

}  // namespace engine::codec
