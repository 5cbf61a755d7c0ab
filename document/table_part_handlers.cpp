// Reading cell items, annotations, filters and per-table properties.
#include "document/table_part_handlers.h"

#include "document/attribute_reader.h"

namespace tabulyx::document {
namespace {

// Gathers the character data of one property part, however it is split.
class TextPartHandler final : public Handler {
 public:
  // The referenced string belongs to the PropertyHandler that created this handler, so that
  // handler must outlive this one.
  explicit TextPartHandler(std::u16string& text) : text_(text) {}
  // Each piece is appended and the buffer is never cleared, so a second "name", "type" or "value"
  // child adds its text to the first one's.
  void Characters(std::u16string_view text) override { text_.append(text); }

 private:
  std::u16string& text_;
};

}  // namespace

CellItemHandler::CellItemHandler(LoadState&, CellItem& item, const xml::SaxAttributes& attributes) {
  // The number read is a position in CellItemTypeNames, whose order matches CellItemType, so the
  // cast keeps the meaning.
  item.type = static_cast<CellItemType>(ReadEnumeration(attributes, u"Type", CellItemTypeNames(), 0));
  // A missing Decimals gives -1, which CellItem treats as not set.
  item.decimals = ReadInteger(attributes, u"Decimals", -1);
}

AnnotationHandler::AnnotationHandler(LoadState& state, Annotation& annotation,
                                     const xml::SaxAttributes& attributes) {
  annotation.text = state.Formatted(attributes, u"Text");
  annotation.position =
      static_cast<AnnotationPosition>(ReadEnumeration(attributes, u"Position", AnnotationPositionNames(), 0));
}

FilterHandler::FilterHandler(LoadState& state, Filter& filter, const xml::SaxAttributes& attributes) {
  filter.name = state.Text(attributes, u"Name");
  filter.description = state.Formatted(attributes, u"Description");
  filter.expression = state.Text(attributes, u"Expression");
  filter.level = state.Text(attributes, u"Level");
}

PropertyHandler::PropertyHandler(LoadState& state, Property& property, const xml::SaxAttributes&)
    : state_(state), property_(property) {}

// Any other child gets no handler, so its text is not gathered into the property.
std::unique_ptr<Handler> PropertyHandler::Child(std::u16string_view name, const xml::SaxAttributes&) {
  if (IsElement(name, u"name")) return std::make_unique<TextPartHandler>(name_);
  if (IsElement(name, u"type")) return std::make_unique<TextPartHandler>(type_);
  if (IsElement(name, u"value")) return std::make_unique<TextPartHandler>(value_);
  return nullptr;
}

void PropertyHandler::End() {
  // The three texts are only complete once the end tag arrives, so interning and typing wait until
  // then.
  TextPool& texts = state_.document().texts;
  property_.name = texts.Intern(name_);
  property_.text = texts.Intern(value_);
  const std::int32_t type = ParseInteger(type_);
  // Only numbers that fit a 16-bit variant type are kept; for example, 70000 or -3 become
  // VT_EMPTY, and the value then stays as text.
  property_.type = type >= 0 && type <= 0xFFFF ? static_cast<std::uint16_t>(type) : std::uint16_t{com::VT_EMPTY};
  // A value that does not convert stays readable as its text rather than being lost.
  const com::Variant text = com::Variant::Str(value_);
  com::Variant typed;
  // Conversion uses the en-US locale, so numbers and dates written in that form read the same on
  // any machine.
  if (property_.type != com::VT_EMPTY &&
      com::ChangeType(typed, text, static_cast<com::VarType>(property_.type), com::LOCALE_EN_US, 0) == com::S_OK) {
    property_.value = std::move(typed);
  } else {
    // Both VT_EMPTY and a failed conversion land here, storing the string variant and discarding
    // `typed`.
    property_.value = text;
  }
}

}  // namespace tabulyx::document
