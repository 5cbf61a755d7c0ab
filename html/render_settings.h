// The HTML renderer's settings with their defaults, loaded from a properties store.
#pragma once
#include <cstdint>
#include <string>

#include "framework/properties/export_properties.h"

namespace tabulyx::html {

// Values of the ChartStructure enumeration.
enum ChartStructure : std::int32_t { kNoChart = 0, kPerElement = 1, kPerVariable = 2, kPerTable = 3 };

// The settings part of the render context, in its declared order. The
// initial values are the renderer's defaults: the deliverable's default
// properties with the sheet location, charting program id, chart image
// location and table name emptied, and the renderer-only switches set.
struct RenderSettings {
  std::int32_t chart_cell_item = 1;  // ColPercent
  std::int32_t category_structure = kPerVariable;
  std::u16string chart_image_location;
  std::u16string charting_prog_id;
  bool rows_as_series = true;
  std::int32_t special_structure = kPerElement;
  std::int32_t chart_type = 0;  // Clustered Column
  std::u16string custom_css;
  std::u16string destination;
  bool display_annotations = true;
  bool display_last_category_base = false;
  bool display_logo = true;
  std::int32_t display_option = 1;  // Table and Chart
  bool display_series_base = false;
  bool display_title = true;
  bool embed_css = true;
  bool format_percentage_axes = false;
  bool horizontal_side_axis = true;
  bool include_element_ids = false;
  bool include_toc = true;
  bool interactive = false;
  bool launch_application = false;
  std::int32_t layout_style = 0;  // Single Document
  bool overwrite_output = false;
  std::int32_t presentation_style = 0;  // Default
  bool printing_page_break = true;
  bool use_element_labels = true;
  bool use_formatted_labels = false;
  bool use_styles = true;
  bool use_variable_labels = true;
  std::u16string css_location;
  // Renderer only: not part of the properties store.
  bool include_categories = true;
  bool include_cell_values = true;
  bool include_title_block = true;
  bool indent_output = true;
  bool output_body_only = false;
  std::u16string table_name;
};

// Copies every setting the store defines into `settings`, each read as its
// Properties XML name; a value that is missing or does not convert leaves
// its field unchanged. Never fails, and leaves no error information behind.
void LoadSettings(framework::CExportProperties& store, RenderSettings& settings);

// The cell item number of a ChartCellItem setting text (case-insensitive);
// 0 ("Count") for any text that is not one of the chartable cell items.
std::int32_t ChartCellItemFromText(std::u16string_view text);

// The chart type number of a ChartType setting text (case-insensitive);
// 0 ("Clustered Column") for an unknown text.
std::int32_t ChartTypeFromText(std::u16string_view text);

}  // namespace tabulyx::html
