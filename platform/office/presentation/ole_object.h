// An embedded object of a slide (Shape.OLEFormat): a worksheet object
// embedding a whole Excel workbook, shown on the slide by a picture of
// its cells drawn when the presentation is saved, and opened for editing
// in a spreadsheet by whoever double-clicks it.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::presentation {

class OleObject {
 public:
  // The program id written for an embedded workbook.
  static constexpr std::string_view kWorksheetProgId = "Excel.Sheet.12";

  // A worksheet object with a new workbook of one sheet, "Sheet1".
  OleObject();
  OleObject(const OleObject&) = delete;
  OleObject& operator=(const OleObject&) = delete;

  // Whether AddOLEObject can embed an object of this class: "Excel.Sheet"
  // with or without a version, letter case ignored.
  static bool IsWorksheetClass(std::u16string_view class_name);

  const std::string& ProgID() const { return prog_id_; }
  // The embedded workbook (OLEFormat.Object), filled by whoever embedded it.
  spreadsheet::Workbook& Object() { return *workbook_; }
  const spreadsheet::Workbook& Object() const { return *workbook_; }

  // Activation starts in-place editing in Office; the engine edits the
  // workbook directly at any time, so it only counts the call.
  void Activate() { ++activations_; }
  int activations() const { return activations_; }

  // Closing the embedded workbook, as Excel does, records the cells the
  // object shows (from A1 to the last used cell) as its visible range;
  // the picture shows that range. The workbook stays reachable.
  void Close();
  bool closed() const { return closed_; }
  // The cells the object shows: the visible range recorded at Close, else
  // A1 to the last used cell of the active sheet.
  spreadsheet::CellRange ShownRange() const;

  // The embedded window's gridlines (ActiveWindow.DisplayGridlines): shown
  // in the picture while on, as Excel shows them.
  bool display_gridlines() const { return display_gridlines_; }
  void SetDisplayGridlines(bool on) { display_gridlines_ = on; }

 private:
  std::string prog_id_;
  std::unique_ptr<spreadsheet::Workbook> workbook_;
  int activations_ = 0;
  bool closed_ = false;
  bool display_gridlines_ = true;
};

}  // namespace tabulyx::office::presentation
