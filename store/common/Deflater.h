#pragma once
// zlib deflate at the default level with one stream kept per thread and reset between uses.
// The bytes are exactly those of engine::codec::ZlibDeflate; what is saved is the stream's
// set-up (about 260 KB allocated and cleared per call), which dominated the envelope's cost.

#include <span>

#include "engine/codec/Crypto.h"

class Deflater {
 public:
  // An empty result means zlib failed (logged by the caller's fallback).
  static engine::codec::Bytes Deflate(std::span<const std::uint8_t> bytes);
};
