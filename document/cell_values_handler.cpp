// Reading value rows by attribute number, each value normalised as mark-up.
#include "document/cell_values_handler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/attribute_reader.h"
#include "document/formatted_text.h"
#include "platform/com/bstr.h"

namespace tabulyx::document {
namespace {

// The value index of attribute name "c<N>" (N from 1, no sign); nullopt for
// other names. Read from the parser's UTF-8: rows carry thousands of these.
std::optional<std::uint32_t> ValueIndex(std::string_view name) {
  if (name.size() < 2 || name.size() > 10 || name[0] != 'c' || name[1] == '0') return std::nullopt;
  std::uint64_t number = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  if (number > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(number - 1);
}

// Whether a value certainly reads as mark-up: without '&', '<', '>' and
// '\'' it is well-formed, and so nearly every number and percentage is.
bool IsPlainValue(std::string_view text) { return text.find_first_of("&<>'") == std::string_view::npos; }

// Reads the attributes of one "row" element. Values stay in the parser's
// UTF-8 unless they need escaping.
void ReadRow(LoadState& state, CellValues& values, const xml::SaxAttributes& attributes) {
  // Numbers may skip missing values, but not so far that a short row
  // reserves a huge run of empty cells.
  const std::uint64_t highest_allowed = 4 * std::uint64_t{attributes.Count()} + 64;
  auto& row = state.row_values();
  row.clear();
  std::vector<std::string> escaped;  // values that needed escaping; reserved once so views stay valid
  for (size_t i = 0; i < attributes.Count(); ++i) {
    const auto index = ValueIndex(attributes.LocalNameUtf8(i));
    if (!index) continue;
    if (*index >= highest_allowed) ThrowInvalidValue(attributes.Value(i), attributes.LocalName(i));
    std::string_view text = attributes.ValueUtf8(i);
    if (text.empty()) continue;
    if (!IsPlainValue(text)) {
      const std::u16string_view wide = attributes.Value(i);
      if (!IsWellFormed(wide)) {
        if (escaped.empty()) escaped.reserve(attributes.Count());
        text = escaped.emplace_back(com::Narrow(EscapeText(wide, false)));
      }
    }
    row.emplace_back(*index, text);
  }
  values.AddRow(row);
}

// "Layer": its "row" children.
class LayerHandler final : public Handler {
 public:
  LayerHandler(LoadState& state, CellValues& values) : state_(state), values_(values) {}
  std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) override {
    // A row is read whole from its start tag, and its content, if any, is
    // skipped: it needs no handler of its own.
    if (IsElement(name, u"row")) ReadRow(state_, values_, attributes);
    return nullptr;
  }

 private:
  LoadState& state_;
  CellValues& values_;
};

}  // namespace

std::unique_ptr<Handler> CellValuesHandler::Child(std::u16string_view name, const xml::SaxAttributes&) {
  if (!IsElement(name, u"Layer")) return nullptr;
  return std::make_unique<LayerHandler>(state_, values_);
}

}  // namespace tabulyx::document
