// Loading the renderer's settings from a properties store, with the texts that need mapping.
#include "html/render_settings.h"

#include <iterator>

#include "html/enum_names.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"

namespace tabulyx::html {
namespace {

using framework::CExportProperties;

void LoadText(CExportProperties& store, const char16_t* name, std::u16string& field) {
  std::u16string text;
  if (com::Succeeded(store.GetString(name, &text))) field = std::move(text);
}

void LoadFlag(CExportProperties& store, const char16_t* name, bool& field) {
  bool flag = false;
  if (com::Succeeded(store.GetBool(name, &flag))) field = flag;
}

// A field whose text is mapped by `map`.
template <typename Map>
void LoadMapped(CExportProperties& store, const char16_t* name, std::int32_t& field, Map map) {
  std::u16string text;
  if (com::Succeeded(store.GetString(name, &text))) field = map(text);
}

// DisplayOption, LayoutStyle, PresentationStyle: an unknown name keeps the
// current value.
void LoadEnumName(CExportProperties& store, const char16_t* name, std::int32_t& field) {
  std::u16string text;
  if (com::Failed(store.GetString(name, &text))) return;
  if (auto value = EnumValueOf(name, text)) field = *value;
}

// Chart structures were once stored as booleans ("draw charts or not"); a
// boolean value still reads as on (`when_true`) or "No chart".
void LoadChartStructure(CExportProperties& store, const char16_t* name, std::int32_t& field,
                        ChartStructure when_true) {
  bool flag = false;
  if (com::Succeeded(store.GetBool(name, &flag))) {
    field = flag ? when_true : kNoChart;
    return;
  }
  std::u16string text;
  if (com::Failed(store.GetString(name, &text))) return;
  field = EnumValueOf(u"ChartStructure", text).value_or(when_true);
}

}  // namespace

std::int32_t ChartCellItemFromText(std::u16string_view text) {
  // The cell items a chart can be based on, numbered as CellItemType.
  static constexpr const char16_t* kChartable[] = {
      u"Count",         u"ColPercent",    u"RowPercent", u"TotalPercent", u"Mean",   u"Sum",
      u"Minimum",       u"Maximum",       u"UnweightedCounts", u"CumColPercent", u"CumRowPercent",
      u"Range",         u"Mode",          u"Median",     u"Percentile",   u"StdDev", u"StdErr",
      u"Variance"};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(kChartable)); ++i) {
    if (com::EqualsIgnoreCase(kChartable[i], text)) return i;
  }
  return 0;
}

std::int32_t ChartTypeFromText(std::u16string_view text) { return EnumValueOf(u"ChartType", text).value_or(0); }

void LoadSettings(CExportProperties& store, RenderSettings& s) {
  LoadMapped(store, u"ChartCellItem", s.chart_cell_item, ChartCellItemFromText);
  LoadChartStructure(store, u"ChartCategoryElements", s.category_structure, kPerVariable);
  LoadText(store, u"ChartImageLocation", s.chart_image_location);
  LoadText(store, u"ChartingProgId", s.charting_prog_id);
  LoadFlag(store, u"ChartRowsAsSeries", s.rows_as_series);
  LoadChartStructure(store, u"ChartSpecialElements", s.special_structure, kPerElement);
  LoadMapped(store, u"ChartType", s.chart_type, ChartTypeFromText);
  LoadText(store, u"CustomCss", s.custom_css);
  LoadText(store, u"Destination", s.destination);
  LoadFlag(store, u"DisplayAnnotations", s.display_annotations);
  LoadFlag(store, u"DisplayLastCategoryBase", s.display_last_category_base);
  LoadFlag(store, u"DisplayLogo", s.display_logo);
  LoadEnumName(store, u"DisplayOption", s.display_option);
  LoadFlag(store, u"DisplaySeriesBase", s.display_series_base);
  LoadFlag(store, u"DisplayTitle", s.display_title);
  LoadFlag(store, u"EmbedCss", s.embed_css);
  LoadFlag(store, u"FormatPercentageAxes", s.format_percentage_axes);
  LoadFlag(store, u"HorizontalSideAxis", s.horizontal_side_axis);
  LoadFlag(store, u"IncludeElementIDs", s.include_element_ids);
  LoadFlag(store, u"IncludeTOC", s.include_toc);
  LoadFlag(store, u"Interactive", s.interactive);
  LoadFlag(store, u"LaunchApplication", s.launch_application);
  LoadEnumName(store, u"LayoutStyle", s.layout_style);
  LoadFlag(store, u"OverwriteOutput", s.overwrite_output);
  LoadEnumName(store, u"PresentationStyle", s.presentation_style);
  LoadFlag(store, u"PrintingPageBreak", s.printing_page_break);
  LoadFlag(store, u"UseElementLabels", s.use_element_labels);
  LoadFlag(store, u"UseFormattedLabels", s.use_formatted_labels);
  LoadFlag(store, u"UseStyles", s.use_styles);
  LoadFlag(store, u"UseVariableLabels", s.use_variable_labels);
  LoadText(store, u"CssLocation", s.css_location);
  // The structure reads try a boolean first, which fails for the usual
  // names; that expected failure must not look like an error to callers.
  com::SetErrorInfo(nullptr);
}

}  // namespace tabulyx::html
