/*
 * Holds a saved Word package's bytes in SavedDocx and parses the main part, /word/document.xml,
 * into a DOM once, at construction. Part names, part bytes and content types are read through a
 * new PackageReader over the kept bytes on each call, and these lookups return empty results
 * instead of failing the test. Queries written with prefixes go through LocalPath, which turns
 * each prefixed step into a local-name() test. TinyPng uses zlib to build a small image for tests
 * that need a picture part.
 */
#include "tests/platform/office/wordprocessing/docx_fixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>

#include "platform/com/bstr.h"
#include "platform/office/package/package_reader.h"
#include "platform/office/package/part_name.h"
#include "platform/office/wordprocessing/docx_writer.h"

namespace tabulyx::office::wordprocessing::testing {

std::string LocalPath(std::string_view path) {
  std::string out;
  for (size_t i = 0; i < path.size();) {
    // A prefixed name: letters, then ':', then the local name.
    size_t j = i;
    while (j < path.size() && std::isalpha(static_cast<unsigned char>(path[j]))) ++j;
    const bool at_step = i == 0 || path[i - 1] == '/' || path[i - 1] == '@' || path[i - 1] == '[' || path[i - 1] == '(';
    // The check on path[j + 1] leaves an axis separator such as "::" untouched.
    if (at_step && j > i && j < path.size() && path[j] == ':' && j + 1 < path.size() && path[j + 1] != ':') {
      size_t k = j + 1;
      while (k < path.size() && (std::isalnum(static_cast<unsigned char>(path[k])) || path[k] == '_')) ++k;
      // The local name ends at the first character that is not a letter, digit or underscore.
      out += "*[local-name()='" + std::string(path.substr(j + 1, k - j - 1)) + "']";
      i = k;
      continue;
    }
    out += path[i++];
  }
  return out;
}

// DocxBytes fills bytes_. A failed save is reported, but Load still runs and parses whatever main
// part the bytes hold.
SavedDocx::SavedDocx(const Document& document) {
  Status saved = DocxBytes(document, bytes_);
  EXPECT_TRUE(saved.ok()) << saved.message();
  Load();
}

// Uses the private default constructor, then parses the main part of the given bytes.
SavedDocx SavedDocx::FromBytes(std::string bytes) {
  SavedDocx saved;
  saved.bytes_ = std::move(bytes);
  saved.Load();
  return saved;
}

// A missing main part is parsed as empty text, and a failed parse is reported through EXPECT_TRUE.
void SavedDocx::Load() {
  const std::string xml = Part("/word/document.xml");
  xml::ParseResult parsed = main_.LoadUtf8(xml);
  EXPECT_TRUE(parsed) << parsed.Describe();
}

// Each accessor opens a new reader over bytes_ and returns an empty result when the package or the
// part cannot be read, so a missing part and an empty one look alike.
std::vector<std::string> SavedDocx::PartNames() const {
  package::PackageReader reader;
  if (!reader.Open(bytes_).ok()) return {};
  return reader.PartNames();
}

std::string SavedDocx::Part(std::string_view name) const {
  package::PackageReader reader;
  std::string bytes;
  if (!reader.Open(bytes_).ok() || !reader.ReadPart(name, bytes).ok()) return {};
  return bytes;
}

std::string SavedDocx::ContentType(std::string_view name) const {
  package::PackageReader reader;
  if (!reader.Open(bytes_).ok()) return {};
  return reader.ContentType(name);
}

std::string SavedDocx::RelationshipsOf(std::string_view part) const {
  return Part(package::RelationshipsPartName(part));
}

std::vector<std::string> SavedDocx::ParagraphTexts() const {
  std::vector<std::string> texts;
  // Every paragraph anywhere under the body, including table cells, gives one string: w:t adds its
  // text, w:tab a tab and w:br a newline.
  for (xml::Node p : Select("//w:body//w:p")) {
    std::string text;
    for (xml::Node t : p.SelectNodes(LocalPath(".//w:t|.//w:tab|.//w:br")))
      text += t.Name() == u"t" ? t.TextUtf8() : t.Name() == u"tab" ? "\t" : "\n";
    texts.push_back(text);
  }
  return texts;
}

std::string WordAttribute(const xml::Node& node, const char* name) {
  auto value = node.Attribute(name);
  return value ? com::Narrow(*value) : std::string();
}

// Each chunk is a four-byte big-endian length, then the type and data, then zlib's CRC-32 over
// type plus data.
std::string TinyPng(int width, int height) {
  auto chunk = [](const std::string& type, const std::string& data) {
    std::string out;
    auto put32 = [&out](uint32_t v) {
      for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
    };
    put32(static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    put32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return out;
  };
  std::string header;
  // Width and height are written as four big-endian bytes each, ahead of the fixed header bytes.
  for (uint32_t v : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
    for (int s = 24; s >= 0; s -= 8) header += static_cast<char>((v >> s) & 0xFF);
  header += std::string("\x08\x02\x00\x00\x00", 5);
  std::string raw;
  // Each row is a zero byte followed by three bytes per pixel, so 4 by 4 gives 13-byte rows and 52
  // raw bytes. packed is then cut to the size compress reports.
  for (int y = 0; y < height; ++y) raw += '\0' + std::string(static_cast<size_t>(width) * 3, '\x80');
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  packed.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

}  // namespace tabulyx::office::wordprocessing::testing
