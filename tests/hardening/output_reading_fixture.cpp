/*
 * Reads an export's output in any of its formats, either as all its text or as a description of
 * what is malformed. A path ending in .xlsx, .docx or .pptx is opened with PackageReader and
 * walked part by part, and any embedded .xlsx part is opened and walked the same way. A .csv file
 * is decoded from UTF-16LE after its byte-order mark. Any other file is taken as raw bytes:
 * ExportedText also appends the files of a sibling folder, and MalformedOutput checks that the
 * bytes are UTF-8. Both public functions sort a path into these three cases the same way.
 */
#include "tests/hardening/output_reading_fixture.h"

#include <filesystem>

#include "platform/com/bstr.h"
#include "platform/office/package/package_reader.h"
#include "platform/xml/dom.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check comes first so the subtraction cannot wrap; for "x" and ".xlsx" it returns
  // false without calling compare.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A workbook, document or presentation: a package of parts.
bool IsPackage(const std::string& path) {
  return EndsWith(path, ".xlsx") || EndsWith(path, ".docx") || EndsWith(path, ".pptx");
}

// UTF-16LE bytes after the byte-order mark, or an error text.
std::string DecodeUtf16(const std::string& bytes, std::u16string& text) {
  // The size check also guarantees the compare has two bytes to look at.
  if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0) return "no UTF-16LE byte-order mark";
  // Rejecting an odd length before the loop keeps bytes[i + 1] in range for every step.
  if (bytes.size() % 2 != 0) return "odd number of bytes";
  // Little-endian: the first byte is the low half, so bytes 0x41 0x00 give U+0041.
  for (size_t i = 2; i < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         static_cast<unsigned char>(bytes[i + 1]) << 8));
  // A second pass checks surrogates: a high unit in D800–DBFF must be directly followed by a low
  // one in DC00–DFFF.
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Skips the low half of a valid pair, so it is not seen again as a lone surrogate.
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // The index counts code units after the byte-order mark, so it is half the byte offset minus
      // one.
      return "unpaired surrogate at code unit " + std::to_string(i);
    }
  }
  // An empty result means success; decoded units are appended to whatever `text` already held.
  return "";
}

// Invalid sequences become U+FFFD on the way to UTF-16, so only valid UTF-8
// comes back unchanged.
bool ValidUtf8(const std::string& bytes) { return com::Narrow(com::Widen(bytes)) == bytes; }

// Every part's bytes, those of the packages embedded in it (the workbooks
// of charts and slides) read as packages in turn.
std::string PackageText(office::package::PackageReader& reader) {
  std::string text;
  for (const std::string& name : reader.PartNames()) {
    std::string bytes;
    // A part that cannot be read adds nothing, with no error.
    if (!reader.ReadPart(name, bytes).ok()) continue;
    office::package::PackageReader embedded;
    // An embedded workbook contributes its parts' text rather than its compressed bytes; other
    // parts are appended as they are, each followed by a newline.
    if (EndsWith(name, ".xlsx") && embedded.Open(std::move(bytes)).ok()) text += PackageText(embedded);
    else text += bytes + "\n";
  }
  return text;
}

// What is wrong with the package's XML parts (its embedded packages' too);
// empty when nothing is.
std::string MalformedPackage(office::package::PackageReader& reader) {
  // Returns at the first problem found, in the order PartNames gives.
  for (const std::string& name : reader.PartNames()) {
    std::string part;
    if (EndsWith(name, ".xlsx")) {
      office::package::PackageReader embedded;
      if (!reader.ReadPart(name, part).ok() || !embedded.Open(std::move(part)).ok()) return "unreadable package " + name;
      // Nested problems are prefixed with the embedding part's name and "!", one level per
      // package.
      if (std::string problem = MalformedPackage(embedded); !problem.empty()) return name + "!" + problem;
      continue;
    }
    // Only .xml and .rels parts are parsed; pictures and other parts are skipped.
    if (!EndsWith(name, ".xml") && !EndsWith(name, ".rels")) continue;
    if (!reader.ReadPart(name, part).ok()) return "unreadable part " + name;
    xml::Document doc;
    if (const xml::ParseResult parsed = doc.LoadUtf8(part); !parsed) return name + ": " + parsed.Describe();
  }
  return "";
}

}  // namespace

std::string ExportedText(const std::string& path) {
  std::string text;
  if (IsPackage(path)) {
    office::package::PackageReader reader;
    // A package that does not open gives empty text, the same as a missing file.
    if (!reader.OpenFile(com::Widen(path)).ok()) return "";
    return PackageText(reader);
  }
  const std::string bytes = ReadBytes(path);
  if (bytes == "<missing>") return "";
  if (EndsWith(path, ".csv")) {
    std::u16string wide;
    // The error text is dropped. With no byte-order mark or an odd length nothing is decoded and
    // the result is empty; an unpaired surrogate still leaves every unit decoded.
    DecodeUtf16(bytes, wide);
    return com::Narrow(wide);
  }
  text = bytes;
  std::error_code error;
  // The folder is the path up to its last dot plus "_files", e.g. out/report.htm gives
  // out/report_files.
  const std::string folder = path.substr(0, path.rfind('.')) + "_files";
  // The error_code overload makes a missing folder yield no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    text += "\n" + ReadBytes(entry.path().string());
  return text;
}

std::string MalformedOutput(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  if (bytes == "<missing>") return "no output file";
  if (EndsWith(path, ".csv")) {
    std::u16string ignored;
    return DecodeUtf16(bytes, ignored);
  }
  if (IsPackage(path)) {
    office::package::PackageReader reader;
    if (!reader.OpenFile(com::Widen(path)).ok()) return "not a package";
    return MalformedPackage(reader);
  }
  // The round trip through UTF-16 reproduces only valid UTF-8.
  return ValidUtf8(bytes) ? "" : "not valid UTF-8";
}

}  // namespace tabulyx::testing
