// The PowerPoint renderer (CTableRender): every table of a report as slides
// of the running PowerPoint's active presentation: an optional title slide,
// then per table a table slide (the table laid out by the Excel renderer's
// layout in a worksheet object) and chart slides (each an embedded chart
// with its own data), in the order the display option asks, with the
// table's annotations around each object. A design template's own slides
// are removed at the end.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "excel/export_callbacks.h"
#include "excel/table_renderer.h"
#include "platform/office/excel/application.h"
#include "platform/office/powerpoint/application.h"
#include "platform/script/script_error.h"
#include "platform/xml/dom.h"
#include "powerpoint/powerpoint_settings.h"
#include "powerpoint/slide_frames.h"

namespace tabulyx::powerpoint {

// Worksheet columns a table object shows: narrower tables are centred in them.
inline constexpr int kVisibleTableColumns = 14;

class TableRender {
 public:
  // Raises the render error of "CTableRender.Initialize" for settings that
  // cannot be read. `words`: the fixed words (excel/document_words.h) in a
  // report's language.
  TableRender(std::u16string_view properties_xml, excel::ExportCallbacks& exporter,
              office::powerpoint::Application& application, excel::DocumentWordLookup words);

  // Renders every table into the active presentation. Errors before the
  // slides are made (a report that does not parse, no presentation, no
  // Excel) are raised at once; later ones abandon the table step they
  // arose in, and the first of them is raised when the presentation is
  // finished.
  void Render(std::u16string_view tables_xml);

  const PowerPointSettings& settings() const { return settings_; }

 private:
  // Steps 1.3 to 1.5: the presentation, its slides so far, the view, Excel.
  void Start(office::presentation::Presentation& deck);
  void RenderTable(xml::Node table);
  // The table slide and the chart slides of a table.
  void RenderTableSlide(xml::Node table, const TableTitle& title);
  void RenderCharts(xml::Node table, const TableTitle& title);
  // Whether the table gets charts, or else the slide saying it has none:
  // populated, with cell items, a chart type and a chart structure.
  bool IsCharted(xml::Node table) const;
  // Runs a step of a table; its error is kept when it is the first.
  template <class Step>
  void Attempt(Step step);
  void Finish(bool title_slide, const std::u16string& data_set, const std::u16string& document);
  // The embedded objects' Excel: alerts, interaction and screen updates off
  // while an object is filled, on again afterwards.
  void SetExcelQuiet(bool quiet);

  PowerPointSettings settings_;
  excel::ExportCallbacks& exporter_;
  office::powerpoint::Application& application_;
  office::excel::Application excel_;  // the renderer's own, for the embedded objects
  excel::TableRenderer layout_;
  std::optional<SlideFrames> frames_;
  int kept_slides_ = 0;  // a design template's own, removed at the end
  int table_index_ = 0;
  std::optional<script::ScriptError> pending_;
};

}  // namespace tabulyx::powerpoint
