/*
 * Builds an in-memory zip holding one deflated item of zeros, so package readers can be tested
 * against content whose inflated size is large or misdeclared. ZeroSegments deflates one megabyte
 * of zeros twice, each time ending with a full flush, and then finishes the stream. ZipBomb joins
 * the first segment, then megabytes-1 copies of the repeated segment, then the end. It derives the
 * CRC by combining the one-megabyte CRC and wraps the data in a local header, one central
 * directory entry and an end record.
 */
#include "tests/hardening/zip_bomb_fixture.h"

#include <zlib.h>

#include <vector>

namespace tabulyx::testing {
namespace {

// Little-endian: the low byte comes first, so 0x0102 is written as the bytes 02 01.
void Put16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8 & 0xFF));
}
// The low 16 bits are written before the high 16 bits, which keeps the whole value little-endian.
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Raw deflate of one MB of zeros after a full flush: every such segment is
// the same bytes, so a stream of any length is built without compressing it.
struct Segments {
  std::string first, repeated, end;
};

Segments ZeroSegments() {
  const std::vector<unsigned char> zeros(1 << 20, 0);
  z_stream z{};
  // Window bits of -15 select raw deflate, with no zlib header or trailer around the stream, which
  // is the form a zip entry holds.
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::vector<unsigned char> buffer(1 << 20);
  // Each call restarts the input at the zeros and the output at the buffer's start, and returns
  // only the bytes produced by that call.
  auto run = [&](unsigned in, int flush) {
    z.next_in = const_cast<unsigned char*>(zeros.data());
    z.avail_in = in;
    z.next_out = buffer.data();
    z.avail_out = static_cast<unsigned>(buffer.size());
    deflate(&z, flush);
    return std::string(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
  };
  Segments s;
  // The first segment is kept apart; only the segment produced after an earlier full flush is
  // reused for the repeats.
  s.first = run(1 << 20, Z_FULL_FLUSH);
  s.repeated = run(1 << 20, Z_FULL_FLUSH);
  s.end = run(0, Z_FINISH);
  deflateEnd(&z);
  return s;
}

}  // namespace

std::string ZipBomb(const std::string& name, std::uint32_t megabytes, std::uint64_t declared_size) {
  const Segments s = ZeroSegments();
  std::string data = s.first;
  // Starting at 1 gives megabytes segments in all: for 3, the first plus two repeated.
  for (std::uint32_t i = 1; i < megabytes; ++i) data += s.repeated;
  data += s.end;
  const std::vector<unsigned char> zeros(1 << 20, 0);
  const uLong mb_crc = crc32(0, zeros.data(), static_cast<uInt>(zeros.size()));
  uLong crc = 0;
  // Combining the one-megabyte CRC once per megabyte yields the CRC of the whole content without
  // running over it.
  for (std::uint32_t i = 0; i < megabytes; ++i) crc = crc32_combine(crc, mb_crc, 1 << 20);
  // The 32-bit size field is clamped: any declared size above 0xFFFFFFFE is written as 0xFFFFFFFE.
  const auto size32 = static_cast<std::uint32_t>(declared_size > 0xFFFFFFFEu ? 0xFFFFFFFEu : declared_size);

  // Writes the fields shared by the local and central headers. The central form adds a made-by
  // version and trailing fields, with a local header offset of 0 because the local header opens
  // the zip.
  auto header = [&](std::string& out, bool central) {
    Put32(out, central ? 0x02014b50 : 0x04034b50);
    if (central) Put16(out, 20);  // made by
    Put16(out, 20);               // needed
    Put16(out, 0);                // flags
    Put16(out, 8);                // deflate
    Put16(out, 0);                // time
    Put16(out, 0x21);             // date
    Put32(out, static_cast<std::uint32_t>(crc));
    Put32(out, static_cast<std::uint32_t>(data.size()));
    Put32(out, size32);
    Put16(out, static_cast<unsigned>(name.size()));
    Put16(out, 0);  // extra
    if (central) {
      Put16(out, 0);  // comment
      Put16(out, 0);  // disk
      Put16(out, 0);  // internal attributes
      Put32(out, 0);  // external attributes
      Put32(out, 0);  // local header offset
    }
    out += name;
  };
  std::string zip;
  header(zip, false);
  zip += data;
  // The central directory starts right after the compressed data; the end record below needs this
  // offset.
  const auto central_offset = static_cast<std::uint32_t>(zip.size());
  header(zip, true);
  const auto central_size = static_cast<std::uint32_t>(zip.size() - central_offset);
  // End of central directory: both disk numbers are zero, there is one entry on this disk and in
  // total, then the directory size and offset follow, with an empty comment.
  Put32(zip, 0x06054b50);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, 1);
  Put16(zip, 1);
  Put32(zip, central_size);
  Put32(zip, central_offset);
  Put16(zip, 0);
  return zip;
}

}  // namespace tabulyx::testing
