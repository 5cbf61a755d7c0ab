// Handlers of the root element, the data set and each table.
#pragma once
#include <memory>
#include <string_view>

#include "document/document.h"
#include "document/handler.h"

namespace tabulyx::document {

// The root element, whatever its name: description, image folder and locale.
class DocumentHandler final : public Handler {
 public:
  DocumentHandler(LoadState& state, const xml::SaxAttributes& attributes);
  std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) override;

 private:
  LoadState& state_;
};

// "Table": its attributes (LoadFailure 2019 for a bad IsPopulated) and parts.
// The values of a table that is not populated are never shown and not read.
class TableHandler final : public Handler {
 public:
  TableHandler(LoadState& state, Table& table, const xml::SaxAttributes& attributes);
  std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) override;
  void End() override;

 private:
  LoadState& state_;
  Table& table_;
};

}  // namespace tabulyx::document
