// Loading a Tables XML text into the document model in one streaming pass.
#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "document/document.h"
#include "document/load_error.h"
#include "document/load_options.h"

namespace tabulyx::document {

struct LoadResult {
  std::unique_ptr<Document> document;  // null when loading failed
  std::optional<LoadError> error;      // set exactly when loading failed
};

// Parses `xml` and builds the model: unknown elements are skipped with their
// content, element names are matched without regard to case, formatted texts
// are normalised and headings linked. Fails (no document, an error for
// message 2018) when the text is not well-formed XML, an attribute value is
// invalid (cause 2019) or a heading names something missing (cause 2017).
// Never throws.
LoadResult LoadDocument(std::u16string_view xml, const LoadOptions& options = {});

}  // namespace tabulyx::document
