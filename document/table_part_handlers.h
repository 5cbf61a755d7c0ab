// Handlers of a table's smaller parts: cell items, annotations, filters and properties.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "document/handler.h"
#include "document/table_parts.h"

namespace tabulyx::document {

// "CellItem" (LoadFailure 2019 for an unknown Type).
class CellItemHandler final : public Handler {
 public:
  CellItemHandler(LoadState& state, CellItem& item, const xml::SaxAttributes& attributes);
};

// "Annotation" (LoadFailure 2019 for an unknown Position); its text normalised.
class AnnotationHandler final : public Handler {
 public:
  AnnotationHandler(LoadState& state, Annotation& annotation, const xml::SaxAttributes& attributes);
};

// "Filter"; its description normalised.
class FilterHandler final : public Handler {
 public:
  FilterHandler(LoadState& state, Filter& filter, const xml::SaxAttributes& attributes);
};

// "property" with its "name", "type" and "value" children; the value is
// typed at the end tag. Never refuses the document.
class PropertyHandler final : public Handler {
 public:
  PropertyHandler(LoadState& state, Property& property, const xml::SaxAttributes& attributes);
  std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) override;
  void End() override;

 private:
  LoadState& state_;
  Property& property_;
  std::u16string name_, type_, value_;
};

}  // namespace tabulyx::document
