// Helpers of the document tests: loading XML written in the tests or read from the examples.
#pragma once
#include <string>
#include <string_view>

#include "document/loader.h"

namespace tabulyx::document::testing {

// Loads UTF-8 `xml`.
LoadResult Load(std::string_view xml, const LoadOptions& options = {});
// Loads `xml` and fails the test when loading fails; never null.
std::unique_ptr<Document> LoadOk(std::string_view xml, const LoadOptions& options = {});
// A document with one table named "T" whose content is `table_body`.
std::string OneTable(std::string_view table_body, std::string_view table_attributes = R"(IsPopulated="true")");
// The text of an example file (UTF-8); fails the test when it cannot be read.
std::string ReadExample(const std::string& name);
// UTF-16 text as UTF-8, for readable comparisons.
std::string U8(std::u16string_view text);

}  // namespace tabulyx::document::testing
