/*
 * Finds the end of central directory record, going through the ZIP64 locator when one is present,
 * and walks the central directory into a list of items. Open must succeed before items, Find or
 * Read return anything useful. Read checks an item's local header and inflates in 64 KiB steps
 * against three limits: per item, running total and ratio. It keeps the result only if its length
 * and CRC-32 match the directory. The running total lives in the reader, so the total limit covers
 * every Read since the last Open.
 */
#include "platform/office/package/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "platform/office/package/zip_format.h"

namespace tabulyx::office::package {

using namespace zip;

namespace {

Status Malformed(const std::string& what) {
  return Status::Failure(com::E_FAIL, "Not a valid zip archive: " + what);
}

// The check is written as two comparisons so that at + size cannot overflow. For example, with 100
// bytes, at 90 and size 20 fail because 20 > 100 - 90.
bool Within(std::string_view bytes, std::uint64_t at, std::uint64_t size) {
  return at <= bytes.size() && size <= bytes.size() - at;
}

// Reads the ZIP64 extra field of a central header: each 32-bit field that
// holds the 0xFFFFFFFF mark takes the next 64-bit value, in order.
bool ApplyZip64Extra(std::string_view extra, ZipReader::Item& item, bool size_marked, bool compressed_marked,
                     bool offset_marked) {
  size_t at = 0;
  // Walks the extra field as blocks of id and length, and a block that overruns the field is
  // damage. For example, with size and offset marked, a 16-byte block gives the size from bytes
  // 0-7 and the offset from bytes 8-15.
  while (at + 4 <= extra.size()) {
    const std::uint16_t id = Get16(extra, at), length = Get16(extra, at + 2);
    if (at + 4 + length > extra.size()) return false;
    if (id == kZip64ExtraId) {
      std::string_view data = extra.substr(at + 4, length);
      size_t used = 0;
      for (auto [marked, field] : {std::pair{size_marked, &item.size}, std::pair{compressed_marked, &item.compressed},
                                   std::pair{offset_marked, &item.header_offset}}) {
        if (!marked) continue;
        if (used + 8 > data.size()) return false;
        *field = Get64(data, used);
        used += 8;
      }
      return true;
    }
    at += 4 + length;
  }
  // Without a ZIP64 block the item is accepted only when no field carried the mark.
  return !(size_marked || compressed_marked || offset_marked);
}

}  // namespace

Status ZipReader::Open(std::string_view archive, ReadLimits limits) {
  archive_ = archive;
  limits_ = limits;
  items_.clear();
  inflated_total_ = 0;
  if (archive.size() < kEndSize) return Malformed("too short");
  // The end record sits at the end, after a comment of up to 65535 bytes.
  const size_t lowest = archive.size() > kEndSize + kMax16 ? archive.size() - kEndSize - kMax16 : 0;
  size_t end = std::string_view::npos;
  // Scans backwards from the last place the 22-byte record fits, down to where it could start with
  // the longest comment. A signature counts only if its comment length ends the record exactly at
  // the end of the file. For example, in a 100-byte archive without a comment the record is at 78,
  // and 78 + 22 + 0 = 100. Signature-like bytes inside a comment are skipped unless their length
  // field also fits.
  for (size_t at = archive.size() - kEndSize + 1; at-- > lowest;) {
    if (Get32(archive, at) == kEndSignature && at + kEndSize + Get16(archive, at + 20) == archive.size()) {
      end = at;
      break;
    }
  }
  if (end == std::string_view::npos) return Malformed("no end of central directory record");
  std::uint64_t count = Get16(archive, end + 10);
  std::uint64_t size = Get32(archive, end + 12);
  std::uint64_t start = Get32(archive, end + 16);
  if (Get16(archive, end + 4) != 0 || Get16(archive, end + 6) != 0) return Malformed("archives split over disks are not read");
  // When present, the ZIP64 locator sits directly before the end record. Its field at +8 gives the
  // offset of the ZIP64 end record, whose values at 32, 40 and 48 replace the 16- and 32-bit ones.
  if (end >= kZip64LocatorSize && Get32(archive, end - kZip64LocatorSize) == kZip64LocatorSignature) {
    const std::uint64_t record = Get64(archive, end - kZip64LocatorSize + 8);
    if (!Within(archive, record, kZip64EndSize) || Get32(archive, record) != kZip64EndSignature) {
      return Malformed("the ZIP64 end record is missing");
    }
    count = Get64(archive, record + 32);
    size = Get64(archive, record + 40);
    start = Get64(archive, record + 48);
  }
  return ReadDirectory(start, size, count);
}

Status ZipReader::ReadDirectory(std::uint64_t start, std::uint64_t size, std::uint64_t count) {
  if (!Within(archive_, start, size)) return Malformed("the central directory lies outside the file");
  // Each entry takes at least a fixed header: a count beyond that is a lie.
  if (count > size / kCentralHeaderSize) return Malformed("the item count does not fit the central directory");
  const std::string_view directory = archive_.substr(start, size);
  std::unordered_set<std::string_view> names;
  items_.reserve(count);
  size_t at = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (!Within(directory, at, kCentralHeaderSize) || Get32(directory, at) != kCentralHeaderSignature) {
      return Malformed("a central directory entry is damaged");
    }
    Item item;
    item.flags = Get16(directory, at + 8);
    item.method = Get16(directory, at + 10);
    item.crc32 = Get32(directory, at + 16);
    item.compressed = Get32(directory, at + 20);
    item.size = Get32(directory, at + 24);
    const size_t name_length = Get16(directory, at + 28), extra_length = Get16(directory, at + 30),
                 comment_length = Get16(directory, at + 32);
    item.header_offset = Get32(directory, at + 42);
    const size_t variable = name_length + extra_length + comment_length;
    if (!Within(directory, at + kCentralHeaderSize, variable)) return Malformed("a central directory entry is cut off");
    item.name.assign(directory.substr(at + kCentralHeaderSize, name_length));
    // Only a field holding exactly 0xFFFFFFFF is replaced from the ZIP64 extra field; every other
    // field keeps its 32-bit value.
    if (!ApplyZip64Extra(directory.substr(at + kCentralHeaderSize + name_length, extra_length), item,
                         item.size == kMax32, item.compressed == kMax32, item.header_offset == kMax32)) {
      return Malformed("the ZIP64 sizes of \"" + item.name + "\" are damaged");
    }
    at += kCentralHeaderSize + variable;
    items_.push_back(std::move(item));
  }
  // Names are collected only once items_ is complete, because the set holds views into the items'
  // strings, which a push_back could still move.
  for (const Item& item : items_) {
    if (!names.insert(item.name).second) return Malformed("the item \"" + item.name + "\" appears twice");
  }
  return {};
}

// A linear search that returns the first match; ReadDirectory has already refused duplicate names.
const ZipReader::Item* ZipReader::Find(std::string_view name) const {
  for (const Item& item : items_) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

Status ZipReader::Read(const Item& item, std::string& data) {
  data.clear();
  const std::string quoted = "\"" + item.name + "\"";
  if (item.flags & kFlagEncrypted) return Status::Failure(com::E_FAIL, "The item " + quoted + " is encrypted");
  if (item.method != kMethodStored && item.method != kMethodDeflated) {
    return Status::Failure(com::E_FAIL, "The item " + quoted + " uses an unsupported compression method");
  }
  if (!Within(archive_, item.header_offset, kLocalHeaderSize) ||
      Get32(archive_, item.header_offset) != kLocalHeaderSignature) {
    return Malformed("the local header of " + quoted + " is missing");
  }
  // The data starts after the local header's own name and extra lengths (offsets 26 and 28), which
  // may differ from those in the central directory.
  const std::uint64_t data_at = item.header_offset + kLocalHeaderSize + Get16(archive_, item.header_offset + 26) +
                                Get16(archive_, item.header_offset + 28);
  if (!Within(archive_, data_at, item.compressed)) return Malformed("the data of " + quoted + " lies outside the file");
  const std::string_view compressed = archive_.substr(data_at, item.compressed);

  // An item may use only what is left of the total. For example, with 2 GiB allowed and 1.9 GiB
  // already inflated, item_limit is 0.1 GiB. The inner min keeps the subtraction from wrapping
  // below zero.
  const std::uint64_t item_limit = std::min(limits_.max_item_size, limits_.max_total_size - std::min(limits_.max_total_size, inflated_total_));
  // Picks the message by which limit was passed: the item limit first, then the remaining total,
  // and otherwise the ratio.
  auto refuse = [&](std::uint64_t produced) -> Status {
    if (produced > limits_.max_item_size) {
      return Status::Failure(com::E_FAIL, "The item " + quoted + " inflates to more than the limit of " +
                                              std::to_string(limits_.max_item_size) + " bytes");
    }
    if (produced > item_limit) {
      return Status::Failure(com::E_FAIL, "The archive inflates to more than the limit of " +
                                              std::to_string(limits_.max_total_size) + " bytes in all");
    }
    return Status::Failure(com::E_FAIL, "The item " + quoted + " inflates more than " +
                                            std::to_string(limits_.max_ratio) + " times its compressed size");
  };
  auto past_limits = [&](std::uint64_t produced) {
    // The ratio applies only past ratio_from. With the default limits, 10,000 compressed bytes
    // producing 2,500,000 exceed 1 MiB and give a ratio of 250, which meets the limit and is
    // refused.
    return produced > item_limit ||
           (produced > limits_.ratio_from && produced / std::max<std::uint64_t>(compressed.size(), 1) >= limits_.max_ratio);
  };
  // A declared size already past the limits is refused before any work.
  if (past_limits(item.size)) return refuse(item.size);

  if (item.method == kMethodStored) {
    data.assign(compressed);
  } else {
    z_stream z{};
    // A negative window size selects raw deflate, since zip item data has no zlib header or
    // trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return Status::Failure(com::E_OUTOFMEMORY, "Cannot start inflating " + quoted);
    // inflateEnd runs on every return path below, including the failures.
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(std::min<std::uint64_t>(compressed.size(), 0x7FFFFFFF));
    // The reservation is capped at 64 MiB, so a declared size alone cannot force a large
    // allocation; larger items grow as they inflate.
    data.reserve(static_cast<size_t>(std::min<std::uint64_t>(item.size, 64u << 20)));
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
      const size_t used = data.size();
      const size_t room = 64 * 1024;
      data.resize(used + room);
      z.next_out = reinterpret_cast<Bytef*>(data.data() + used);
      z.avail_out = static_cast<uInt>(room);
      rc = inflate(&z, Z_NO_FLUSH);
      // Shrinking back to what inflate produced makes data.size() the true output, so the limits
      // are checked after every step and overshoot by at most 64 KiB.
      data.resize(used + (room - z.avail_out));
      if (past_limits(data.size())) {
        const std::uint64_t produced = data.size();
        data.clear();
        return refuse(produced);
      }
      if (rc == Z_STREAM_END) break;
      // Any other code, including running out of input before the stream ends, counts as damaged
      // data.
      if (rc != Z_OK) {
        data.clear();
        return Malformed("the data of " + quoted + " is damaged");
      }
    }
  }
  if (data.size() != item.size ||
      static_cast<std::uint32_t>(crc32_z(0L, reinterpret_cast<const Bytef*>(data.data()), data.size())) !=
          item.crc32) {
    data.clear();
    return Malformed("the data of " + quoted + " does not match its size or checksum");
  }
  // The total grows only after a read has passed the size and checksum check.
  inflated_total_ += item.size;
  return {};
}

}  // namespace tabulyx::office::package
