// A workbook: worksheets in order, named cell styles, defined names, the
// active sheet, and the tables its sheets share (formats, texts). Sheet and
// style names are checked as Excel checks them.
//
//   Workbook book;
//   Worksheet* sheet = nullptr;
//   book.AddWorksheet("T1", &sheet);
//   sheet->SetText(1, 1, "Total");
//   sheet->Format(CellRange::Cell(1, 1), {.bold = true});
//   SaveXlsx(book, u"/out/report.xlsx", true);   (xlsx_writer.h)
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/cell_format.h"
#include "platform/office/spreadsheet/shared_strings.h"
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::office::spreadsheet {

// A named cell style (Workbook.Styles): the parts it includes and their
// values. Style 0 is the built-in "Normal".
struct NamedStyle {
  std::string name;
  bool builtin = false;
  bool include_number = true;
  bool include_font = true;
  bool include_alignment = true;
  bool include_border = true;
  bool include_patterns = true;
  bool include_protection = true;
  CellFormat format;  // its `style` field is unused
};

// A workbook-wide name, or one local to a sheet (0-based position).
struct DefinedName {
  std::string name;
  std::string formula;  // without "=": "'T1'!$A$1:$B$4"
  std::optional<size_t> sheet;
};

// Empty when Excel accepts `name` for a sheet: 1 to 31 characters, none of
// [ ] : * ? / \, not starting or ending with an apostrophe; otherwise why not.
std::string SheetNameProblem(std::string_view name);

class Workbook {
 public:
  Workbook();
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // Adds a worksheet after the sheet at `after` (0-based), or last. Refused:
  // an invalid name, a name already used (without regard to case).
  Status AddWorksheet(std::string_view name, Worksheet** added = nullptr, std::optional<size_t> after = {});
  Status RenameWorksheet(size_t index, std::string_view name);
  size_t worksheet_count() const { return sheets_.size(); }
  Worksheet& worksheet(size_t index) { return *sheets_[index]; }
  const Worksheet& worksheet(size_t index) const { return *sheets_[index]; }
  // The sheet of that name (without regard to case); null when none.
  Worksheet* FindWorksheet(std::string_view name);
  std::optional<size_t> IndexOf(const Worksheet& sheet) const;
  // "Sheet1", "Sheet2", ...: the first such name not yet used.
  std::string NextSheetName() const;

  size_t active_sheet() const { return active_sheet_; }
  Status SetActiveSheet(size_t index);

  // Adds a named style based on "Normal", including every part. Refused: an
  // empty name or one over 255 characters, a name already used (without
  // regard to case).
  Status AddStyle(std::string_view name, int* index = nullptr);
  std::optional<int> FindStyle(std::string_view name) const;
  NamedStyle& style(int index) { return styles_[static_cast<size_t>(index)]; }
  const NamedStyle& style(int index) const { return styles_[static_cast<size_t>(index)]; }
  size_t style_count() const { return styles_.size(); }

  // Adds a defined name; refused when the name (and sheet) is already
  // defined or the sheet does not exist. Print titles are not defined here:
  // they come from each sheet's page setup.
  Status AddDefinedName(std::string_view name, std::string_view formula, std::optional<size_t> sheet = {});
  const std::vector<DefinedName>& defined_names() const { return defined_names_; }

  // The cells a document embedding the workbook shows (the object's
  // visible range, which Excel sets when the embedded workbook is closed);
  // none for a workbook of its own.
  const std::optional<CellRange>& ole_size() const { return ole_size_; }
  void SetOleSize(std::optional<CellRange> shown) { ole_size_ = shown; }

  FormatTable& formats() { return formats_; }
  const FormatTable& formats() const { return formats_; }
  SharedStrings& strings() { return strings_; }
  const SharedStrings& strings() const { return strings_; }

 private:
  Status CheckNewSheetName(std::string_view name, const Worksheet* renamed) const;

  std::vector<std::unique_ptr<Worksheet>> sheets_;
  size_t active_sheet_ = 0;
  std::vector<NamedStyle> styles_;
  std::vector<DefinedName> defined_names_;
  FormatTable formats_;
  SharedStrings strings_;
  std::optional<CellRange> ole_size_;
};

// Names compare as Excel compares sheet and style names: full Unicode case
// folding.
bool SameName(std::string_view a, std::string_view b);

}  // namespace tabulyx::office::spreadsheet
