/*
 * Streams a zip archive to a sink. Add writes each item's local header and deflated bytes at once,
 * and remembers the item's name, CRC, sizes and offset. Finish writes the central directory from
 * those records, then a ZIP64 end record and locator when needed, then the end record. offset_
 * counts every byte emitted, so it is each item's offset when Add starts and the directory's start
 * in Finish. Add after Finish, or a second Finish, is refused.
 */
#include "platform/office/package/zip_writer.h"

#include <algorithm>

#include "platform/office/package/zip_format.h"

namespace tabulyx::office::package {

using namespace zip;

namespace {

// When the value moves to the ZIP64 extra field, the 0xFFFFFFFF mark is written in its place.
std::uint32_t Field32(std::uint64_t value, bool marked) {
  return marked ? static_cast<std::uint32_t>(kMax32) : static_cast<std::uint32_t>(value);
}

// The fields local and central headers share, from "version needed" to the
// name length: a size that needs ZIP64 is written as the 0xFFFFFFFF mark.
void PutItemFields(std::string& out, std::uint16_t version, std::uint32_t crc, std::uint64_t compressed,
                   bool mark_compressed, std::uint64_t size, bool mark_size, size_t name_size) {
  Put16(out, version);
  Put16(out, kFlagUtf8);
  Put16(out, kMethodDeflated);
  Put16(out, kDosTimeMidnight);
  Put16(out, kDosDate1980);
  Put32(out, crc);
  Put32(out, Field32(compressed, mark_compressed));
  Put32(out, Field32(size, mark_size));
  Put16(out, static_cast<std::uint16_t>(name_size));
}

}  // namespace

// The threshold is clamped to 0xFFFFFFFF so that a 32-bit field never holds that exact value as a
// real size or offset, since readers take it as the ZIP64 mark.
ZipWriter::ZipWriter(xml::XmlSink& out, std::uint64_t zip64_from) : out_(out), zip64_from_(std::min(zip64_from, kMax32)) {}

Status ZipWriter::Emit(std::string_view bytes, std::string_view what) {
  if (com::HRESULT hr = out_.Write(bytes); com::Failed(hr)) {
    return Status::Failure(hr, "Cannot write " + std::string(what) + ": " + ReasonText(hr));
  }
  // offset_ advances only after a successful write, so it stays the position of the next byte in
  // the sink.
  offset_ += bytes.size();
  return {};
}

Status ZipWriter::Add(std::string_view name, const CompressedItem& item) {
  if (finished_) return Status::Failure(com::E_UNEXPECTED, "The zip archive is already finished");
  if (name.empty() || name.size() > kMax16) {
    return Status::Failure(com::E_INVALIDARG, "A zip item name must have 1 to 65535 bytes");
  }
  const Entry entry{std::string(name), item.crc32, item.bytes.size(), item.size, offset_};
  // The local header holds both sizes, or both in a ZIP64 extra field.
  const bool zip64_sizes = Large(entry.compressed) || Large(entry.size);
  header_.clear();
  Put32(header_, kLocalHeaderSignature);
  PutItemFields(header_, zip64_sizes ? kVersionZip64 : kVersionDeflate, entry.crc32, entry.compressed, zip64_sizes,
                entry.size, zip64_sizes, name.size());
  Put16(header_, zip64_sizes ? 20 : 0);
  header_ += name;
  if (zip64_sizes) {
    Put16(header_, kZip64ExtraId);
    Put16(header_, 16);
    Put64(header_, entry.size);
    Put64(header_, entry.compressed);
  }
  const std::string what = "the item \"" + entry.name + "\"";
  TABULYX_RETURN_IF_FAILED(Emit(header_, what));
  TABULYX_RETURN_IF_FAILED(Emit(item.bytes, what));
  entries_.push_back(entry);
  return {};
}

Status ZipWriter::Finish() {
  if (finished_) return Status::Failure(com::E_UNEXPECTED, "The zip archive is already finished");
  finished_ = true;
  const std::uint64_t directory_start = offset_;
  std::string directory;
  for (const Entry& e : entries_) {
    // In the central directory only the fields that overflow move to the
    // ZIP64 extra field, in the order size, compressed size, offset.
    const bool big_size = Large(e.size), big_compressed = Large(e.compressed), big_offset = Large(e.offset);
    // Eight bytes per overflowing field. For example, an item with a large size and a large offset
    // gets a 16-byte block, written with extra length 20.
    const std::uint16_t extra = static_cast<std::uint16_t>(8 * (big_size + big_compressed + big_offset));
    const std::uint16_t version = extra ? kVersionZip64 : kVersionDeflate;
    Put32(directory, kCentralHeaderSignature);
    Put16(directory, version);  // made by: MS-DOS attributes, this version
    PutItemFields(directory, version, e.crc32, e.compressed, big_compressed, e.size, big_size, e.name.size());
    Put16(directory, extra ? static_cast<std::uint16_t>(extra + 4) : 0);
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, Field32(e.offset, big_offset));
    directory += e.name;
    if (extra) {
      Put16(directory, kZip64ExtraId);
      Put16(directory, extra);
      if (big_size) Put64(directory, e.size);
      if (big_compressed) Put64(directory, e.compressed);
      if (big_offset) Put64(directory, e.offset);
    }
  }
  const std::uint64_t directory_size = directory.size();
  const std::uint64_t count = entries_.size();
  // A ZIP64 end is needed when the count reaches the 16-bit limit (or the lowered threshold), or
  // when the directory's size or start is large.
  const bool zip64_end = count >= std::min(zip64_from_, kMax16) || Large(directory_size) || Large(directory_start);
  if (zip64_end) {
    // The ZIP64 end record directly follows the directory, so its offset is the directory's start
    // plus its size. The locator written next ends up right before the end record, where the
    // reader looks for it.
    const std::uint64_t record_at = directory_start + directory_size;
    Put32(directory, kZip64EndSignature);
    // 44 is the record's length without its 4-byte signature and 8-byte size field.
    Put64(directory, kZip64EndSize - 12);  // size of the rest of the record
    Put16(directory, kVersionZip64);
    Put16(directory, kVersionZip64);
    Put32(directory, 0);  // this disk
    Put32(directory, 0);  // disk of the directory
    Put64(directory, count);
    Put64(directory, count);
    Put64(directory, directory_size);
    Put64(directory, directory_start);
    Put32(directory, kZip64LocatorSignature);
    Put32(directory, 0);
    Put64(directory, record_at);
    Put32(directory, 1);  // number of disks
  }
  Put32(directory, kEndSignature);
  Put16(directory, 0);
  Put16(directory, 0);
  // With a ZIP64 end, the count, size and offset fields of the classic record all hold their
  // marks, so readers take the ZIP64 values instead.
  const std::uint16_t count16 = zip64_end ? static_cast<std::uint16_t>(kMax16) : static_cast<std::uint16_t>(count);
  Put16(directory, count16);
  Put16(directory, count16);
  Put32(directory, Field32(directory_size, zip64_end));
  Put32(directory, Field32(directory_start, zip64_end));
  Put16(directory, 0);  // comment
  return Emit(directory, "the central directory");
}

}  // namespace tabulyx::office::package
