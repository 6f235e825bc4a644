#pragma once
// Byte codecs: digests, Base64, AES-CBC, zlib, the OS random source and number text.
// Thin wrappers over OpenSSL 3 and zlib with no engine types. Nothing here throws: bad input
// gives nullopt (or the documented empty result) and the caller decides what to log.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::codec {

using Bytes = std::vector<std::uint8_t>;

// The bytes of a text as they are (UTF-8 in, UTF-8 out); no copy for AsBytes.
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Lowercase hexadecimal digests (40 and 32 characters).
std::string Sha1Hex(std::span<const std::uint8_t> bytes);
std::string Sha1Hex(std::string_view text);
std::string Md5Hex(std::span<const std::uint8_t> bytes);
std::string Md5Hex(std::string_view text);
// Lowercase hexadecimal of any bytes.
std::string HexLower(std::span<const std::uint8_t> bytes);

// Standard alphabet (A-Z a-z 0-9 + /) with "=" padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view text);
// Strict: nullopt for a length that is not a multiple of 4, a character outside the alphabet
// (white space included), misplaced padding or non-zero unused bits. "" decodes to no bytes.
std::optional<Bytes> Base64Decode(std::string_view text);

// AES in CBC mode with PKCS#7 padding; the key length (16, 24 or 32 bytes) picks AES-128,
// -192 or -256. nullopt for any other key length, an IV that is not 16 bytes, or (decrypt)
// a cipher text that is empty, not whole blocks, or badly padded.
std::optional<Bytes> AesCbcEncrypt(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv16,
                                   std::span<const std::uint8_t> plain);
std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv16,
                                   std::span<const std::uint8_t> cipher);

// n bytes from the OS CSPRNG. If the OS source ever fails the process stops with an error
// line: handing out guessable bytes where secrets are made is worse than stopping.
Bytes RandomBytes(std::size_t n);
// Uniform in [0, n) from the CSPRNG, without modulo bias; 0 when n is 0.
std::uint64_t RandomIndex(std::uint64_t n);
// Uniform in [minInclusive, maxExclusive) from the CSPRNG; minInclusive when the range is empty.
int RandomRange(int minInclusive, int maxExclusive);

// A zlib stream (RFC 1950: header, deflate data, Adler-32) at the default level. Empty input
// still gives a valid stream; an empty result means zlib itself failed (out of memory).
Bytes ZlibDeflate(std::span<const std::uint8_t> bytes);
Bytes ZlibDeflate(std::string_view text);
inline constexpr std::size_t kDefaultInflateCap = 8u << 20;  // 8 MiB
// nullopt for a damaged or truncated stream, bytes after the end of the stream, or an output
// that would grow beyond maxOutput (a decompression bomb is refused, not buffered).
std::optional<Bytes> ZlibInflate(std::span<const std::uint8_t> bytes,
                                 std::size_t maxOutput = kDefaultInflateCap);

// Shortest text that reads back to the same double, "." as the decimal separator whatever the
// locale, whole numbers without a fraction: 10 -> "10", 4.99 -> "4.99", 0.1 -> "0.1".
// Magnitudes from 1e-5 up to (not including) 1e15 are written without an exponent
// (1000000 -> "1000000"); others use exponent form ("1e+15", "1e-06"). NaN and the infinities
// give "nan", "inf", "-inf".
std::string FormatNumber(double value);

}  // namespace engine::codec
