// Loading helpers shared by the document tests.
#include "tests/document/document_fixture.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::document::testing {

LoadResult Load(std::string_view xml, const LoadOptions& options) {
  return LoadDocument(com::Widen(xml), options);
}

std::unique_ptr<Document> LoadOk(std::string_view xml, const LoadOptions& options) {
  LoadResult result = Load(xml, options);
  // On failure the reader's text and, when present, the cause's id go into the test failure. An
  // empty Document is then returned so the caller can still dereference it.
  if (result.error) {
    ADD_FAILURE() << "load failed: " << U8(result.error->reader_text)
                  << (result.error->cause ? " cause " + std::to_string(result.error->cause->id) : "");
    return std::make_unique<Document>();
  }
  return std::move(result.document);
}

std::string OneTable(std::string_view table_body, std::string_view table_attributes) {
  // The attributes sit after Name="T"; with the default IsPopulated="true" the table keeps its
  // value rows.
  return "<Document><Tables><Table Name=\"T\" " + std::string(table_attributes) + ">" + std::string(table_body) +
         "</Table></Tables></Document>";
}

std::string ReadExample(const std::string& name) {
  const std::string bytes = tabulyx::testing::ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/" + name);
  // ReadBytes gives "<missing>" for a file it could not read, so this check catches a wrong
  // example name.
  EXPECT_NE(bytes, "<missing>") << name;
  return bytes;
}

std::string U8(std::u16string_view text) { return com::Narrow(text); }

}  // namespace tabulyx::document::testing
