// Reading the root, the data set and the tables.
#include "document/document_handlers.h"

#include "document/attribute_reader.h"
#include "document/axis_handlers.h"
#include "document/cell_values_handler.h"
#include "document/list_handler.h"
#include "document/table_part_handlers.h"
#include "platform/com/bstr.h"

namespace tabulyx::document {
namespace {

// "DataSet": the survey name.
class DataSetHandler final : public Handler {
 public:
  DataSetHandler(LoadState& state, DataSet& data_set, const xml::SaxAttributes& attributes) {
    // Stored through state.Text, like the other names of the model.
    data_set.description = state.Text(attributes, u"Description");
  }
};

// Picture names are appended to the folder, so it must end in a separator
// (or in "=" for a URL whose query awaits the name).
std::u16string_view ImageFolder(TextPool& texts, std::u16string_view location) {
  // An absent or empty location stays empty, with no separator added.
  if (location.empty()) return {};
  const char16_t last = location.back();
  // A location already ending in "/", "\" or "=" is interned unchanged. Otherwise a backslash is
  // appended, so "C:\pics" becomes "C:\pics\".
  if (last == u'/' || last == u'\\' || last == u'=') return texts.Intern(location);
  return texts.Intern(std::u16string(location) + u'\\');
}

}  // namespace

DocumentHandler::DocumentHandler(LoadState& state, const xml::SaxAttributes& attributes) : state_(state) {
  Document& document = state.document();
  document.description = state.Text(attributes, u"Description");
  // Read raw rather than through state.Text, so that ImageFolder can add the separator before
  // interning the text.
  document.image_location = ImageFolder(document.texts, attributes.Find(u"ImageLocation").value_or(u""));
  // Never fails: an absent attribute gives 0, and text without digits also gives 0.
  document.locale_id = ReadInteger(attributes, u"LocaleId", 0);
}

std::unique_ptr<Handler> DocumentHandler::Child(std::u16string_view name, const xml::SaxAttributes& attributes) {
  Document& document = state_.document();
  if (IsElement(name, u"DataSet")) {
    // emplace() makes data_set present even when DataSet has no Description, and a second DataSet
    // replaces the first.
    return std::make_unique<DataSetHandler>(state_, document.data_set.emplace(), attributes);
  }
  if (IsElement(name, u"Tables")) return MakeListHandler<TableHandler>(state_, document.tables, u"Table");
  return nullptr;
}

TableHandler::TableHandler(LoadState& state, Table& table, const xml::SaxAttributes& attributes)
    : state_(state), table_(table) {
  table.name = state.Text(attributes, u"Name");
  // Any Type other than "Profile" in any ASCII case, including an absent one, marks an ordinary
  // table.
  table.is_profile = com::EqualsIgnoreAsciiCase(attributes.Find(u"Type").value_or(u""), u"Profile");
  table.description = state.Formatted(attributes, u"Description");
  table.base = state.Text(attributes, u"Base");
  table.is_populated = ReadBoolean(attributes, u"IsPopulated", false);
  // A missing, empty or "-1" base is shown as "-". The literal lives for the whole program, so the
  // view stays valid outside the pool.
  if (table.base.empty() || table.base == u"-1") table.base = u"-";
}

std::unique_ptr<Handler> TableHandler::Child(std::u16string_view name, const xml::SaxAttributes&) {
  if (IsElement(name, u"Axes")) return MakeAxesHandler(state_, table_.axes);
  if (IsElement(name, u"CellItems")) return MakeListHandler<CellItemHandler>(state_, table_.cell_items, u"CellItem");
  if (IsElement(name, u"Annotations")) {
    return MakeListHandler<AnnotationHandler>(state_, table_.annotations, u"Annotation");
  }
  if (IsElement(name, u"CellValues")) {
    // IsPopulated comes from the start tag, so it is known before any CellValues child is met.
    if (!table_.is_populated) return nullptr;
    return std::make_unique<CellValuesHandler>(state_, table_.cell_values);
  }
  if (IsElement(name, u"Filters")) return MakeListHandler<FilterHandler>(state_, table_.filters, u"Filter");
  if (IsElement(name, u"Properties")) {
    return MakeListHandler<PropertyHandler>(state_, table_.properties, u"Property");
  }
  return nullptr;
}

// Runs at the table's end tag, once every row has been added.
void TableHandler::End() { table_.cell_values.Compact(); }

}  // namespace tabulyx::document
