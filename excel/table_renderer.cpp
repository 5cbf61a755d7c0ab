// The render loop and the layout of one table on its worksheet.
#include "excel/table_renderer.h"

#include "excel/charts/chart_context.h"
#include "excel/element_facts.h"

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/com/variant.h"
#include "platform/ui/progress.h"
#include "tables_xml/table_count.h"
#include "platform/xml/subtree_stream.h"
#include "tables_xml/percent_values.h"
#include "tables_xml/render_error.h"
#include "tables_xml/xml_walk.h"

namespace tabulyx::excel {
namespace {

using office::spreadsheet::CellRange;
using tables_xml::FirstChildElement;
using tables_xml::NextSiblingElement;
using tables_xml::RaiseMacroError;

// The four Position values read above a table, in the order AddAnnotations writes them.
constexpr const char16_t* kHeaders[4] = {u"TitleHeader", u"LeftHeader", u"CenterHeader", u"RightHeader"};
// The four Position values read below the table, after its values and column sizing.
constexpr const char16_t* kFooters[4] = {u"TitleFooter", u"LeftFooter", u"CenterFooter", u"RightFooter"};

// Marks the "Base" elements listed in an Elements of the subtree as not
// shown. A net's own elements stand in its SubElements and stay: a base
// there counts the net's group, which the report placed with it.
void HideListedBases(xml::Node node) {
  for (xml::Node child = FirstChildElement(node); child; child = NextSiblingElement(child)) {
    if (child.IsElementNamed("Elements")) {
      for (xml::Node element = FirstChildElement(child, "Element"); element;
           element = NextSiblingElement(element, "Element")) {
        if (element.AttributeEquals("Type", "Base")) element.SetAttribute("ShownOnTable", u"false");
      }
    }
    // Recurses into every child, including the Elements list itself, so an Elements list at any
    // depth of the axis is reached. A net's SubElements is not named Elements, so the Element
    // children it holds are never tested here.
    HideListedBases(child);
  }
}

// Every "Table/Axes/Axis//Elements/Element[@Type='Base']" of the table
// gets ShownOnTable "false", so that base rows and columns leave tables
// and charts ("UnweightedBase" ones stay).
void HideBaseElements(xml::Node table) {
  // Only Axis elements directly under an Axes directly under the table are walked, across every
  // Axes sibling.
  for (xml::Node axes = FirstChildElement(table, "Axes"); axes; axes = NextSiblingElement(axes, "Axes")) {
    for (xml::Node axis = FirstChildElement(axes, "Axis"); axis; axis = NextSiblingElement(axis, "Axis"))
      HideListedBases(axis);
  }
}

}  // namespace

// Uses the default LayoutRules, which are those of the Excel export's own table sheets.
TableRenderer::TableRenderer(std::u16string_view properties_xml, ExportCallbacks& exporter,
                             ExcelEnvironment environment)
    : TableRenderer(ReadExcelSettings(properties_xml), LayoutRules(), exporter, std::move(environment)) {}

TableRenderer::TableRenderer(ExcelSettings settings, LayoutRules rules, ExportCallbacks& exporter,
                             ExcelEnvironment environment)
    : settings_(std::move(settings)), rules_(std::move(rules)), exporter_(exporter), env_(std::move(environment)) {
  // Values are read with Excel's locale until a report's LocaleId replaces it in
  // ApplyReportLocale.
  value_lcid_ = env_.excel_lcid;
  // A report without a LocaleId is written in the user's language.
  words_ = LoadDocumentWords(env_.document_word, 0);
}

// With the default rules, Source(u"Render") gives u"CRenderTable.Render".
std::u16string TableRenderer::Source(std::u16string_view routine) const {
  return rules_.class_name + u"." + std::u16string(routine);
}

// Only the first error is kept and later ones are dropped, so Render rethrows the earliest failure
// of the run.
void TableRenderer::Keep(const script::ScriptError& error) {
  if (!pending_) pending_ = error;
}

// A failed status becomes a render error named after the routine; an ok status does nothing.
void TableRenderer::Check(const office::Status& status, std::u16string_view routine) {
  if (!status.ok()) RaiseMacroError(Source(routine), com::Widen(status.message()));
}

void TableRenderer::ApplyReportLocale(xml::Node document) {
  const auto locale = document.Attribute("LocaleId");
  // Without a LocaleId, the export locale, the value locale and the words stay as the constructor
  // set them.
  if (!locale) return;
  com::Variant lcid;
  // The attribute is converted as an en-US number, so the digits parse the same under any user
  // locale. Text that does not convert to a 4-byte integer raises.
  if (com::Failed(com::ChangeType(lcid, com::Variant::Str(*locale), com::VT_I4, com::LOCALE_EN_US, 0)))
    RaiseMacroError(Source(u"Render"), u"Invalid LocaleId " + tables_xml::InQuotes(*locale));
  // The export locale is set even when the value is 0, unlike value_lcid_ below.
  exporter_.SetExportLcid(lcid.i4());
  // Values are read with the report's number symbols.
  if (lcid.i4() != 0) value_lcid_ = static_cast<std::uint32_t>(lcid.i4());
  // The words are reloaded with the report's LCID; 0 asks for the same words the constructor
  // loaded.
  words_ = LoadDocumentWords(env_.document_word, lcid.i4());
}

void TableRenderer::Render(std::u16string_view tables_xml) {
  // A missing workbook fails before any parsing.
  if (!env_.workbook) RaiseMacroError(Source(u"Render"), u"Invalid object");
  bool started = false;
  bool document = false;
  // Styles are added once, at the first table, so a report without tables adds none and leaves the
  // active sheet as it was. A style failure is kept rather than raised, so the tables are still
  // written.
  const auto start = [&] {
    if (started) return;
    started = true;
    if (settings_.use_excel_styles) {
      try {
        Check(AddNamedStyles(*env_.workbook, settings_.wrap_label_text), u"InitializeStyles");
      } catch (const script::ScriptError& e) {
        Keep(e);
      }
    }
  };
  // Counted only for someone watching: it costs a pass over the text.
  const size_t total_tables = ui::ProgressShown() ? tables_xml::CountTables(tables_xml) : 0;
  const std::vector<xml::SubtreePath> paths = {{"Document", true}, {"Document/Tables/Table", false}};
  // Path 0 is the Document root, whose locale applies to the tables delivered after it; path 1
  // delivers each Table subtree in turn.
  const xml::ParseResult parsed = xml::ReadSubtrees(tables_xml, paths, [&](size_t path, const xml::Document& doc) {
    const xml::Node node = doc.DocumentElement();
    if (path == 0) {
      document = true;
      ApplyReportLocale(node);
      return;
    }
    start();
    // table_index_ is incremented inside RenderTable, so +1 is the number of the table about to be
    // written.
    ui::ReportProgress(u"Writing table", table_index_ + 1, total_tables);
    // Bases are hidden on the subtree before layout, so the table and the charts built from the
    // same node both leave them out.
    if (settings_.hide_base_elements) HideBaseElements(node);
    // A failed table is kept, and the loop goes on to the next table.
    try {
      RenderTable(node);
    } catch (const script::ScriptError& e) {
      Keep(e);
    }
    // Charts are drawn only for a table laid out in full; successful_ is cleared at the start of
    // RenderTable, so a table that raised gets none. A merged ColPropResults item or a
    // ProfileResult item also stops charts.
    if (settings_.display_charts && successful_ && !merged_item_ && !HasProfileResultItem()) {
      try {
        RenderCharts(ChartContext());
      } catch (const script::ScriptError& e) {
        Keep(e);
      }
    }
  }, xml::SubtreeReading::ParseAhead);  // filling the workbook costs more than the parse
  // A parse failure is raised at once, ahead of any kept error.
  if (!parsed) RaiseMacroError(Source(u"Render"), u"Failed to load table XML: " + com::Widen(parsed.Describe()));
  // Any other root is not a report: nothing of it was rendered.
  if (!document) RaiseMacroError(Source(u"Render"), u"Failed to load table XML: the root element is not Document");
  // The first sheet is made active only when a table was started; the result is ignored.
  if (started) (void)env_.workbook->SetActiveSheet(0);
  // The first kept error is raised only after every table has been tried.
  if (pending_) throw *pending_;
}

void TableRenderer::RenderTable(xml::Node table) {
  // Cleared before anything can raise, so a failure here leaves the charts off for this table.
  successful_ = false;
  ++table_index_;
  // Sheets are named T1, T2, and so on, by table order.
  const std::string name = "T" + std::to_string(table_index_);
  office::spreadsheet::Workbook& book = *env_.workbook;
  Worksheet* sheet = nullptr;
  // The first table reuses and renames the workbook's existing first sheet. Later tables, or a
  // workbook without sheets, get a new sheet.
  if (table_index_ == 1 && book.worksheet_count() > 0) {
    Check(book.RenameWorksheet(0, name), u"RenderTable");
    sheet = &book.worksheet(0);
  } else {
    Check(book.AddWorksheet(name, &sheet), u"RenderTable");
  }
  LayOutTable(table, *sheet);
}

bool TableRenderer::LayOutTable(xml::Node table, Worksheet& sheet) {
  table_ = table;
  sheet_ = &sheet;
  successful_ = false;
  // x_ and y_ are the offsets of the current write position from A1; AddCell adds them to every
  // cell.
  x_ = 0;
  y_ = 0;
  Check(sheet_->SetDefaultRowHeight(12.75), u"RenderTable");
  Check(sheet_->SetDefaultColumnWidth(8.43), u"RenderTable");

  catalog_.emplace(Source(u"GetElementFromHeading"), tables_xml::kMacroWording);
  // Cleared so that leaf counts cached for the previous table's nodes are not reused.
  visible_leaves_.clear();
  // Sets the depths and counts that the centring below uses. With centred_in_columns 10, 5 columns
  // and a side depth of 2, 7 columns are used and x_ becomes 1.
  MeasureAxes(table);
  // A narrow table stands in the middle of the columns its object shows.
  if (const int used = table_columns_ + side_depth_; used < rules_.centred_in_columns)
    x_ = (rules_.centred_in_columns - used) / 2;

  profile_ = table.AttributeEquals("Type", "Profile");
  populated_ = table.AttributeEquals("IsPopulated", "true");
  // The item state is reset for each table, so a table without CellItems gets one unnamed item.
  n_items_ = 1;
  merged_item_.reset();
  current_item_ = 0;
  items_.clear();
  if (populated_) {
    for (xml::Node list = FirstChildElement(table, "CellItems"); list; list = NextSiblingElement(list, "CellItems")) {
      for (xml::Node item = FirstChildElement(list, "CellItem"); item; item = NextSiblingElement(item, "CellItem"))
        items_.push_back(CellItemInfo{item.AttributeOr("Type"), DecimalsOf(item)});
    }
    // A populated table with no CellItem still counts one item.
    n_items_ = items_.empty() ? 1 : static_cast<int>(items_.size());
    // Merging applies only when there is more than one item, and only the first ColPropResults
    // item is merged.
    if (settings_.merge_col_prop_results && n_items_ > 1) {
      for (size_t k = 0; k < items_.size(); ++k) {
        if (items_[k].type == u"ColPropResults") {
          merged_item_ = static_cast<int>(k);
          break;
        }
      }
    }
  }
  // A placeholder with an empty type and no decimals keeps items_ non-empty, which the value
  // lookup relies on when it clamps its index.
  if (items_.empty()) items_.push_back(CellItemInfo{u"", -1});

  if (settings_.display_annotations) {
    AddAnnotations(kHeaders, CellStyle::kHeader);
    ++y_;
  }
  // The corner after the header annotations, handed to the charts.
  table_x_ = x_;
  table_y_ = y_;
  show_percent_signs_ = tables_xml::ShowsPercentSigns(table);

  // The check includes the centring offset: a side depth of 6 with 251 columns at x_ 0 needs 257
  // columns and is refused with a message at the table's corner.
  if (x_ + table_columns_ + side_depth_ > kMaxTableColumns) {
    AddCell(0, 0, 1, 1, words_.table_too_wide, CellStyle::kNone);
    ++y_;
  } else if (side_depth_ == 0 && top_depth_ == 0) {
    // Nothing to lay out.
  } else if (settings_.split_cells) {
    // Each item is its own block, one value row per side leaf, and the merged item gets no block.
    // Blocks are separated by one blank row.
    n_table_items_ = 1;
    for (int k = 0; k < n_items_; ++k) {
      if (merged_item_ && k == *merged_item_) continue;
      current_item_ = k;
      PopulateAxes();
      if (populated_) PopulateCellValues();
      y_ += top_depth_ + table_rows_;
      if (k != n_items_ - 1) ++y_;
    }
    successful_ = true;
  } else {
    // The items are interleaved: each side leaf gets one row per item. The merged item is left out
    // because its text is appended to the first item's cell.
    n_table_items_ = merged_item_ ? n_items_ - 1 : n_items_;
    PopulateAxes();
    if (populated_) PopulateCellValues();
    y_ += top_depth_ + table_rows_ * n_table_items_;
    successful_ = true;
  }

  // Column widths are fitted before the footers are written, so footer text does not widen the
  // columns.
  if (settings_.auto_fit_column_widths) AutoFitColumns();
  if (settings_.display_annotations) {
    ++y_;
    AddAnnotations(kFooters, CellStyle::kFooter);
  }
  if (rules_.page_setup) ApplyPageSetup();
  return successful_;
}

// Only the first Annotation with each position is written, and a position the table lacks writes
// nothing.
void TableRenderer::AddAnnotations(const char16_t* const positions[4], CellStyle style) {
  for (int i = 0; i < 4; ++i) {
    const std::string xpath = "Annotations/Annotation[@Position = '" + com::Narrow(positions[i]) + "']";
    const xml::Node annotation = table_.SelectSingleNode(xpath);
    if (annotation) AddAnnotation(annotation.AttributeOr("Text"), style);
  }
}

bool TableRenderer::HasProfileResultItem() const {
  for (const CellItemInfo& item : items_) {
    if (item.type == u"ProfileResult") return true;
  }
  return false;
}

// The context points into this renderer's settings, exporter, catalog and items, so it holds only
// while the renderer lives. The catalog and items change when the next table is laid out. catalog_
// is always set here, because charts follow a LayOutTable.
ChartTableContext TableRenderer::ChartContext() {
  ChartTableContext c;
  c.table = table_;
  c.table_index = table_index_;
  c.workbook = env_.workbook;
  c.table_sheet = sheet_;
  c.words = words_;
  c.settings = &settings_;
  c.exporter = &exporter_;
  c.catalog = &*catalog_;
  c.side = side_;
  c.top = top_;
  c.table_x = table_x_;
  c.table_y = table_y_;
  c.side_depth = side_depth_;
  c.top_depth = top_depth_;
  c.table_rows = table_rows_;
  c.table_columns = table_columns_;
  c.n_items = n_items_;
  c.split_cells = settings_.split_cells;
  c.show_percent_signs = show_percent_signs_;
  c.items = &items_;
  return c;
}

}  // namespace tabulyx::excel
