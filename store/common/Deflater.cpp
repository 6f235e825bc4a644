/*
 * Compresses a whole buffer in one deflate call on a stream that each thread keeps and resets.
 * Whenever that stream cannot be used or does not finish, the engine's own deflate does the work.
 */
#include "store/common/Deflater.h"

#include <zlib.h>

#include <limits>

namespace {
struct Stream {
  z_stream zs{};
  bool ready = false;
  Stream() { ready = deflateInit(&zs, Z_DEFAULT_COMPRESSION) == Z_OK; }
  ~Stream() {
    if (ready) deflateEnd(&zs);
  }
};
}  // namespace

engine::codec::Bytes Deflater::Deflate(std::span<const std::uint8_t> bytes) {
  thread_local Stream stream;
  // avail_in is a uInt, so a larger size would be cut short by the cast.
  if (!stream.ready || bytes.size() > std::numeric_limits<uInt>::max())
    return engine::codec::ZlibDeflate(bytes);
  z_stream& zs = stream.zs;
  if (deflateReset(&zs) != Z_OK) return engine::codec::ZlibDeflate(bytes);
  // Taken after the reset; this bound leaves room to finish in a single call.
  engine::codec::Bytes out(deflateBound(&zs, static_cast<uLong>(bytes.size())));
  zs.next_in = const_cast<Bytef*>(bytes.data());
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  if (deflate(&zs, Z_FINISH) != Z_STREAM_END) return engine::codec::ZlibDeflate(bytes);
  out.resize(zs.total_out);
  return out;
}
