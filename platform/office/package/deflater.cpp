/*
 * Compresses a part's bytes into a raw deflate stream with zlib, together with the CRC-32 and
 * uncompressed size that a zip entry records. Write feeds input through Run without flushing,
 * Finish drains the stream with Z_FINISH, closes it and hands over the item, and Compress does
 * both in one call. status_ keeps the first failure so that later calls return it. Once the stream
 * is closed, Write and Finish return E_UNEXPECTED.
 */
#include "platform/office/package/deflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace tabulyx::office::package {

// `open` makes the destructor call deflateEnd only for a stream that is initialised and not
// already ended by Finish.
struct Deflater::Stream {
  z_stream z{};
  bool open = false;
  ~Stream() {
    if (open) deflateEnd(&z);
  }
};

// The level is clamped to 0–9. A failed init is recorded in status_, and every later call reports
// it.
Deflater::Deflater(int level) : stream_(std::make_unique<Stream>()) {
  // Negative window bits: a raw deflate stream, as zip items hold it.
  if (deflateInit2(&stream_->z, std::clamp(level, 0, 9), Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK) {
    stream_->open = true;
  } else {
    status_ = com::E_OUTOFMEMORY;
  }
  // crc32 with a null buffer yields zlib's starting CRC value, which is updated as input arrives.
  item_.crc32 = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
}

Deflater::~Deflater() = default;

com::HRESULT Deflater::Run(int flush) {
  z_stream& z = stream_->z;
  for (;;) {
    // Room for what deflate may produce next; the output grows geometrically.
    const size_t used = item_.bytes.size();
    // The room is at least 64 KiB, or more when deflateBound needs it for the pending input. For
    // example, finishing with little input pending gets 64 KiB.
    const size_t room = std::max<size_t>(64 * 1024, deflateBound(&z, z.avail_in) + 64);
    item_.bytes.resize(used + room);
    z.next_out = reinterpret_cast<Bytef*>(item_.bytes.data() + used);
    z.avail_out = static_cast<uInt>(room);
    const int rc = deflate(&z, flush);
    // The buffer is trimmed to the bytes deflate actually wrote. Z_BUF_ERROR only means no
    // progress was possible and is not a failure.
    item_.bytes.resize(used + (room - z.avail_out));
    if (rc == Z_STREAM_END) return com::S_OK;
    if (rc != Z_OK && rc != Z_BUF_ERROR) return status_ = com::E_OUTOFMEMORY;
    // Without flushing, the loop stops once all input is consumed. With Z_FINISH it continues
    // until Z_STREAM_END.
    if (flush == Z_NO_FLUSH && z.avail_in == 0) return com::S_OK;
  }
}

com::HRESULT Deflater::Write(std::string_view bytes) {
  if (com::Failed(status_)) return status_;
  if (!stream_->open) return status_ = com::E_UNEXPECTED;
  z_stream& z = stream_->z;
  while (!bytes.empty()) {
    // zlib counts in uInt: feed very large pieces in slices.
    const size_t slice = std::min<size_t>(bytes.size(), std::numeric_limits<uInt>::max() / 2);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(slice);
    // The CRC and size count input bytes before compression, slice by slice.
    item_.crc32 = static_cast<std::uint32_t>(crc32(item_.crc32, z.next_in, z.avail_in));
    item_.size += slice;
    if (com::HRESULT hr = Run(Z_NO_FLUSH); com::Failed(hr)) return hr;
    bytes.remove_prefix(slice);
  }
  return com::S_OK;
}

com::HRESULT Deflater::Finish(CompressedItem& item) {
  if (com::Failed(status_)) return status_;
  if (!stream_->open) return status_ = com::E_UNEXPECTED;
  // No new input is given, so Run only drains what deflate has buffered.
  stream_->z.next_in = nullptr;
  stream_->z.avail_in = 0;
  if (com::HRESULT hr = Run(Z_FINISH); com::Failed(hr)) return hr;
  deflateEnd(&stream_->z);
  stream_->open = false;
  item = std::move(item_);
  item_ = {};
  return com::S_OK;
}

// The local deflater is destroyed on return; if Write fails, its destructor ends the open stream.
com::HRESULT Deflater::Compress(std::string_view bytes, int level, CompressedItem& item) {
  Deflater deflater(level);
  if (com::HRESULT hr = deflater.Write(bytes); com::Failed(hr)) return hr;
  return deflater.Finish(item);
}

}  // namespace tabulyx::office::package
