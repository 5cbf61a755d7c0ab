// A Word template read as a package (a zip file), or as its main part alone
// put in a package of its own; the document made from it edited at its
// "Export" bookmark (or its start) and saved again.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/office/package/package_writer.h"
#include "platform/office/package/unpacked_package.h"
#include "platform/office/wordprocessing/docx_reader.h"
#include "platform/office/wordprocessing/docx_writer.h"
#include "platform/office/wordprocessing/selection.h"
#include "platform/office/wordprocessing/table_of_contents.h"
#include "platform/xml/xml_writer.h"

namespace {

// A package whose main document part is `document`.
std::string PackageAround(std::string_view document) {
  using tabulyx::office::package::PackageFileEntry;
  // The smallest package: content types declaring the template main part, a root relationship to
  // word/document.xml, and the given bytes as that part.
  const PackageFileEntry files[] = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/></Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", document},
  };
  tabulyx::xml::StringSink sink;
  tabulyx::office::package::PackageWriter package(sink);
  // A failure adding files or finishing gives an empty string, and ReadDocx then receives that as
  // its package.
  if (!tabulyx::office::package::AddUnpackedFiles(files, package).ok() || !package.Finish().ok()) return {};
  return sink.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabulyx::office::wordprocessing;
  const std::string_view bytes = tabulyx::fuzz::Bytes(data, size);
  std::unique_ptr<Document> doc;
  // Input starting with the zip signature "PK" is read as a whole package; anything else is
  // wrapped as the main part.
  const std::string package = bytes.substr(0, 2) == "PK" ? std::string(bytes) : PackageAround(bytes);
  if (!ReadDocx(package, doc).ok()) return 0;
  Selection& sel = doc->selection();
  // Without an "Export" bookmark, the selection stays where the document reader left it.
  if (const Bookmark* at = doc->FindBookmark("Export")) sel.Select(at->span);
  (void)sel.TypeText("Table 1\tTotal");
  (void)sel.TypeParagraph();
  Table* table = nullptr;
  // The cells are merged only when the 2 by 2 table was added, so CellAt is never reached after a
  // failed add.
  if (doc->AddTable(sel.range(), 2, 2, &table).ok()) {
    table->fit_to_content = true;
    (void)table->Merge(*table->CellAt(1, 1), *table->CellAt(2, 1));
  }
  (void)AddTableOfContents(*doc, Span::At({doc->body().FirstParagraph(), 0}));
  // The edit and save results are discarded; the run only requires that each step returns without
  // crashing.
  std::string saved;
  (void)DocxBytes(*doc, saved);
  return 0;
}
