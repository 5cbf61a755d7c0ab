// Writes a zip archive item by item to a byte sink: local headers with the
// sizes known (items arrive compressed), no extra fields, UTF-8 names, the
// fixed time stamp 1980-01-01 00:00, then the central directory. ZIP64
// records are written only where an item, an offset or the item count
// passes the 32-bit (16-bit for the count) limits.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/package/deflater.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::package {

class ZipWriter {
 public:
  // Sizes and offsets from `zip64_from` on (the count from
  // min(zip64_from, 0xFFFF)) take ZIP64 records; tests lower it to reach
  // those records with small archives.
  explicit ZipWriter(xml::XmlSink& out, std::uint64_t zip64_from = 0xFFFFFFFFu);

  // Appends one deflated item. Fails for a name longer than 65535 bytes or
  // when the sink fails (the message says which item).
  Status Add(std::string_view name, const CompressedItem& item);
  // Writes the central directory; nothing may be added afterwards.
  Status Finish();

  std::uint64_t bytes_written() const { return offset_; }

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc32;
    std::uint64_t compressed;
    std::uint64_t size;
    std::uint64_t offset;
  };
  bool Large(std::uint64_t value) const { return value >= zip64_from_; }
  Status Emit(std::string_view bytes, std::string_view what);

  xml::XmlSink& out_;
  std::uint64_t zip64_from_;
  std::uint64_t offset_ = 0;
  std::vector<Entry> entries_;
  std::string header_;  // reused for every header
  bool finished_ = false;
};

}  // namespace tabulyx::office::package
