// Reads a zip archive held in memory: the item list from the central
// directory (ZIP64 included) and each item's data, inflated within limits so
// that a small hostile archive cannot expand into gigabytes (a "zip bomb").
// Sizes declared by the archive are never trusted: the limits are checked
// against what inflation actually produces, and the result against the
// declared size and CRC-32.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/office_status.h"

namespace tabulyx::office::package {

struct ReadLimits {
  // Most bytes one item may inflate to.
  std::uint64_t max_item_size = std::uint64_t{512} << 20;
  // Most bytes all items read through one reader may inflate to together.
  std::uint64_t max_total_size = std::uint64_t{2} << 30;
  // Most inflated bytes per compressed byte, checked once an item has
  // produced more than `ratio_from` bytes (small items may compress well).
  std::uint64_t max_ratio = 250;
  std::uint64_t ratio_from = std::uint64_t{1} << 20;
};

class ZipReader {
 public:
  struct Item {
    std::string name;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint32_t crc32 = 0;
    std::uint64_t compressed = 0;
    std::uint64_t size = 0;
    std::uint64_t header_offset = 0;
  };

  // Reads the directory of `archive` (which must outlive the reader). Fails
  // for anything that is not a well-formed zip archive, naming the problem.
  Status Open(std::string_view archive, ReadLimits limits = {});

  const std::vector<Item>& items() const { return items_; }
  // The item of that exact name; null when there is none.
  const Item* Find(std::string_view name) const;

  // Inflates one item. Refused: encryption, methods other than stored and
  // deflate, an item past a limit (the message names the limit), data that
  // does not match its declared size or CRC-32.
  Status Read(const Item& item, std::string& data);

 private:
  Status ReadDirectory(std::uint64_t start, std::uint64_t size, std::uint64_t count);

  std::string_view archive_;
  ReadLimits limits_;
  std::vector<Item> items_;
  std::uint64_t inflated_total_ = 0;
};

}  // namespace tabulyx::office::package
