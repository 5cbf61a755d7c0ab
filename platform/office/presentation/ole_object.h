// An embedded object of a slide (Shape.OLEFormat), of one of two kinds:
// - a worksheet object ("Excel.Sheet") embedding a whole Excel workbook,
//   shown on the slide by a picture of its cells drawn when the
//   presentation is saved, and opened for editing in a spreadsheet by
//   whoever double-clicks it;
// - a chart object ("Excel.Chart"): a native chart of the slide with its
//   data in an embedded workbook (drawingml/embedded_chart.h), drawn by
//   every viewer and edited with its data in PowerPoint.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/office/drawingml/chart.h"
#include "platform/office/drawingml/embedded_chart.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::presentation {

class OleObject {
 public:
  enum class Kind { Worksheet, Chart };

  // The program ids written for an embedded workbook and named by a chart.
  static constexpr std::string_view kWorksheetProgId = "Excel.Sheet.12";
  static constexpr std::string_view kChartProgId = "Excel.Chart.8";

  // A worksheet object with a new workbook of one sheet, "Sheet1"; a chart
  // object with a chart without data over a workbook of one sheet, "Sheet1".
  explicit OleObject(Kind kind = Kind::Worksheet);
  OleObject(const OleObject&) = delete;
  OleObject& operator=(const OleObject&) = delete;

  // Whether AddOLEObject can embed an object of this class: "Excel.Sheet"
  // or "Excel.Chart", with or without a version, letter case ignored.
  static bool IsWorksheetClass(std::u16string_view class_name);
  static bool IsChartClass(std::u16string_view class_name);

  Kind kind() const { return kind_; }
  const std::string& ProgID() const { return prog_id_; }
  // The embedded workbook (OLEFormat.Object), filled by whoever embedded
  // it: a worksheet object's own, or a chart's data (its first worksheet
  // the datasheet).
  spreadsheet::Workbook& Object() { return chart_ ? chart_->workbook : *workbook_; }
  const spreadsheet::Workbook& Object() const { return chart_ ? chart_->workbook : *workbook_; }
  // The chart of a chart object (the workbook's Charts(1)); null for a
  // worksheet object.
  drawingml::Chart* Chart() { return chart_ ? &chart_->chart : nullptr; }
  const drawingml::EmbeddedChart* embedded_chart() const { return chart_.get(); }

  // Activation starts in-place editing in Office; the engine edits the
  // workbook directly at any time, so it only counts the call.
  void Activate() { ++activations_; }
  int activations() const { return activations_; }

  // Closing the embedded workbook, as Excel does, records for a worksheet
  // object the cells it shows (from A1 to the last used cell) as its
  // visible range; the picture shows that range. The workbook stays
  // reachable.
  void Close();
  bool closed() const { return closed_; }
  // The cells a worksheet object shows: the visible range recorded at
  // Close, else A1 to the last used cell of the active sheet.
  spreadsheet::CellRange ShownRange() const;

  // The embedded window's gridlines (ActiveWindow.DisplayGridlines): shown
  // in the picture while on, as Excel shows them.
  bool display_gridlines() const { return display_gridlines_; }
  void SetDisplayGridlines(bool on) { display_gridlines_ = on; }

 private:
  Kind kind_;
  std::string prog_id_;
  std::unique_ptr<spreadsheet::Workbook> workbook_;
  std::unique_ptr<drawingml::EmbeddedChart> chart_;
  int activations_ = 0;
  bool closed_ = false;
  bool display_gridlines_ = true;
};

}  // namespace tabulyx::office::presentation
