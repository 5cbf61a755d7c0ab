// Raw deflate compression of one zip item, fed in pieces: the compressed
// bytes, the CRC-32 and the size of what was fed. A large part is held only
// once, compressed, never also as plain text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::package {

// A zip item's data, ready to be stored.
struct CompressedItem {
  std::string bytes;            // raw deflate stream
  std::uint32_t crc32 = 0;      // of the uncompressed data
  std::uint64_t size = 0;       // uncompressed size
};

// Also an XmlSink, so an XmlWriter can write a part straight into it.
class Deflater : public xml::XmlSink {
 public:
  // `level`: zlib's 1 (fastest) to 9 (smallest); 0 stores the data as it
  // is, for data compressed already (pictures, embedded packages).
  explicit Deflater(int level);
  ~Deflater() override;
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // E_OUTOFMEMORY when zlib cannot go on; the failure sticks.
  com::HRESULT Write(std::string_view bytes) override;
  // Ends the stream and hands over the item; the deflater is spent.
  com::HRESULT Finish(CompressedItem& item);

  // One call for data already whole.
  static com::HRESULT Compress(std::string_view bytes, int level, CompressedItem& item);

 private:
  com::HRESULT Run(int flush);

  struct Stream;
  std::unique_ptr<Stream> stream_;
  CompressedItem item_;
  com::HRESULT status_ = com::S_OK;
};

}  // namespace tabulyx::office::package
