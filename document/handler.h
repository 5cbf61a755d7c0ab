// The loading handlers' common ground: the handler interface, the null handler and the shared load state.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/document.h"
#include "document/load_options.h"
#include "platform/xml/sax_reader.h"

namespace tabulyx::document {

// What every handler of one loading shares: the document being built, the
// options, and reusable scratch space.
class LoadState {
 public:
  LoadState(Document& document, const LoadOptions& options) : document_(document), options_(options) {}
  Document& document() { return document_; }
  const LoadOptions& options() const { return options_; }

  // The pooled text of the attribute; empty when absent. Throws std::bad_alloc.
  std::u16string_view Text(const xml::SaxAttributes& attributes, std::u16string_view name);
  // The same for formatted text, escaped when it is not well-formed.
  std::u16string_view Formatted(const xml::SaxAttributes& attributes, std::u16string_view name);
  // An axis or element label: formatted text when labels are written as mark-up, else plain text.
  std::u16string_view Label(const xml::SaxAttributes& attributes, std::u16string_view name) {
    return options_.use_formatted_labels ? Formatted(attributes, name) : Text(attributes, name);
  }
  // The (index, text) pairs of the row being read; cleared by the caller.
  std::vector<std::pair<std::uint32_t, std::string_view>>& row_values() { return row_values_; }

 private:
  Document& document_;
  LoadOptions options_;
  std::u16string scratch_;
  std::vector<std::pair<std::uint32_t, std::string_view>> row_values_;
};

// Consumes the events of one element. Every method may throw LoadFailure to
// refuse the document (or std::bad_alloc).
class Handler {
 public:
  virtual ~Handler() = default;
  // The handler of a child element; null for a child this element does not
  // know, which is then skipped with all its content.
  virtual std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) {
    return nullptr;
  }
  // The element's end tag.
  virtual void End() {}
  // Character data of the element itself (possibly in several pieces).
  virtual void Characters(std::u16string_view text) {}
};

// Whether element name `name` is `expected`, compared without regard to case.
bool IsElement(std::u16string_view name, std::u16string_view expected);

}  // namespace tabulyx::document
