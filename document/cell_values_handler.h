// Handler of a table's CellValues: the rows of every Layer, read into the table's value store.
#pragma once
#include <memory>
#include <string_view>

#include "document/cell_values.h"
#include "document/handler.h"

namespace tabulyx::document {

// "CellValues": accepts "Layer" children, whose "row" children each add one
// row. A row's values are its attributes "c1", "c2", ... by number; other
// attributes (the row's identifier) are not values. LoadFailure 2019 for a
// value number far beyond the row's attribute count (it would only reserve
// empty cells).
class CellValuesHandler final : public Handler {
 public:
  CellValuesHandler(LoadState& state, CellValues& values) : state_(state), values_(values) {}
  std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) override;

 private:
  LoadState& state_;
  CellValues& values_;
};

}  // namespace tabulyx::document
