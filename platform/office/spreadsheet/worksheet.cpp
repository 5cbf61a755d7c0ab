/*
 * Stores a worksheet's cells sparsely. rows_ holds one entry per row up to the last used row, and
 * each entry keeps its cells sorted by column. A cell keeps a number inline, an index into the
 * workbook's shared strings for text, or an index into formulas_ for a formula and its cached
 * value. Formats are indices into the workbook's FormatTable, and base_format_ stands for every
 * cell that is not stored. Setters validate coordinates and text first and then Touch the cell to
 * find or create it; merged ranges are indexed per row in merges_by_row_, and column widths and
 * row heights use sentinel values to mean the default.
 */
#include "platform/office/spreadsheet/worksheet.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/office/spreadsheet/column_width.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::spreadsheet {

Worksheet::Worksheet(Workbook& workbook, std::string name)
    : workbook_(workbook),
      name_(std::move(name)),
      default_column_pixels_(PixelsFromCharacters(kStandardColumnWidth)),
      default_row_height_(kDefaultRowHeight) {}

Status Worksheet::CheckCell(int row, int column) const {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
    return Status::Failure(com::E_INVALIDARG, "The cell (row " + std::to_string(row) + ", column " +
                                                  std::to_string(column) + ") lies outside the worksheet");
  }
  return {};
}

Status Worksheet::CheckRange(const CellRange& range) const {
  if (!range.IsValid()) {
    return Status::Failure(com::E_INVALIDARG, "The range (rows " + std::to_string(range.first_row) + " to " +
                                                  std::to_string(range.last_row) + ", columns " +
                                                  std::to_string(range.first_column) + " to " +
                                                  std::to_string(range.last_column) + ") is not a range of the worksheet");
  }
  return {};
}

Status Worksheet::CheckText(std::string_view text, const char* what) const {
  if (Utf16Length(text) > kMaxCellTextLength) {
    return Status::Failure(com::E_INVALIDARG, std::string(what) + " has more than 32,767 characters");
  }
  return {};
}

const Worksheet::Cell* Worksheet::Find(int row, int column) const {
  // Rows past rows_ hold no cells; cells within a row are sorted by column, so a binary search
  // either finds the column or shows it is absent.
  if (row < 1 || static_cast<size_t>(row) > rows_.size()) return nullptr;
  const std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)].cells;
  const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Cell& c, int col) { return c.column < col; });
  return at != cells.end() && at->column == column ? &*at : nullptr;
}

Worksheet::Cell& Worksheet::Touch(int row, int column) {
  // Callers check the row and column first, so row is at least 1 here; growing rows_ to row makes
  // rows_[row - 1] exist.
  if (static_cast<size_t>(row) > rows_.size()) rows_.resize(static_cast<size_t>(row));
  std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)].cells;
  // Left-to-right writing only appends.
  if (cells.empty() || cells.back().column < column) {
    Cell& cell = cells.emplace_back();
    cell.column = static_cast<std::uint16_t>(column);
    cell.kind = CellKind::Empty;
    cell.number_as_text_ignored = false;
    // Taking base_format_ keeps a new cell looking as it did before it was stored, for example
    // after a whole-sheet format.
    cell.format = base_format_;
    cell.number = 0;
    return cell;
  }
  auto at = std::lower_bound(cells.begin(), cells.end(), column, [](const Cell& c, int col) { return c.column < col; });
  if (at != cells.end() && at->column == column) return *at;
  // For a column that arrives out of order, the cell is value-initialized and inserted at the
  // lower_bound position, so the row stays sorted.
  Cell fresh{};
  fresh.column = static_cast<std::uint16_t>(column);
  fresh.kind = CellKind::Empty;
  fresh.format = base_format_;
  return *cells.insert(at, fresh);
}

template <class Visit>
void Worksheet::ForEachCell(const CellRange& range, Visit visit) {
  // Touches every coordinate and creates a stored cell for each one not yet present, so a range of
  // 10 rows by 3 columns leaves 30 cells.
  for (int row = range.first_row; row <= range.last_row; ++row) {
    for (int column = range.first_column; column <= range.last_column; ++column) visit(Touch(row, column));
  }
}

Status Worksheet::SetNumber(int row, int column, double value) {
  TABULYX_RETURN_IF_FAILED(CheckCell(row, column));
  // NaN and infinities are refused before the cell is touched, so a refusal leaves the sheet
  // unchanged.
  if (!std::isfinite(value)) return Status::Failure(com::E_INVALIDARG, "A cell holds finite numbers only");
  Cell& cell = Touch(row, column);
  cell.kind = CellKind::Number;
  cell.number = value;
  return {};
}

Status Worksheet::SetText(int row, int column, std::string_view text) {
  TABULYX_RETURN_IF_FAILED(CheckCell(row, column));
  // Texts are nearly always valid already: they are copied only to repair them.
  std::string repaired;
  // repaired owns the fixed copy and text then views it, so repaired must outlive the uses below.
  if (!IsValidUtf8(text)) text = repaired = ValidUtf8(text);
  TABULYX_RETURN_IF_FAILED(CheckText(text, "A cell text"));
  Cell& cell = Touch(row, column);
  cell.kind = CellKind::Text;
  // Interning places the text in the workbook's shared table; the cell keeps only its index.
  cell.text = workbook_.strings().Intern(text);
  return {};
}

Status Worksheet::SetRichText(int row, int column, RichString runs) {
  TABULYX_RETURN_IF_FAILED(CheckCell(row, column));
  for (TextRun& run : runs) {
    if (!IsValidUtf8(run.text)) run.text = ValidUtf8(run.text);
    if (run.font.name && !IsValidUtf8(*run.font.name)) run.font.name = ValidUtf8(*run.font.name);
    // Font problems are reported before any cell is touched, so a refused run leaves the cell as
    // it was.
    if (std::string problem = run.font.Problem(); !problem.empty()) return Status::Failure(com::E_INVALIDARG, problem);
  }
  runs = NormalizedRuns(std::move(runs));
  // When IsPlain holds for the normalized runs, the cell stores plain text through SetText instead
  // of a rich string.
  if (IsPlain(runs)) return SetText(row, column, PlainText(runs));
  // The length limit applies to the combined text of all runs.
  TABULYX_RETURN_IF_FAILED(CheckText(PlainText(runs), "A cell text"));
  Cell& cell = Touch(row, column);
  cell.kind = CellKind::Text;
  cell.text = workbook_.strings().Intern(runs);
  return {};
}

Status Worksheet::SetFormula(int row, int column, std::string_view formula, CellValue cached) {
  TABULYX_RETURN_IF_FAILED(CheckCell(row, column));
  if (!formula.empty() && formula[0] == '=') formula.remove_prefix(1);
  // Only one leading "=" is removed, so "=" alone leaves nothing and is refused; "=A1+1" is stored
  // as "A1+1", and FormulaAt gives it back with the "=" restored.
  if (formula.empty()) return Status::Failure(com::E_INVALIDARG, "A formula needs text after \"=\"");
  std::string valid = ValidUtf8(formula);
  TABULYX_RETURN_IF_FAILED(CheckText(valid, "A formula"));
  cached.text = ValidUtf8(cached.text);
  Cell& cell = Touch(row, column);
  // A cell that already holds a formula reuses its slot in formulas_; otherwise a new slot is
  // appended and its index is kept in the cell.
  if (cell.kind == CellKind::Formula) {
    formulas_[cell.formula] = {std::move(valid), std::move(cached)};
  } else {
    cell.kind = CellKind::Formula;
    cell.formula = static_cast<std::uint32_t>(formulas_.size());
    formulas_.push_back({std::move(valid), std::move(cached)});
  }
  return {};
}

Status Worksheet::ClearContents(const CellRange& range) {
  TABULYX_RETURN_IF_FAILED(CheckRange(range));
  // Rows past rows_ hold no cells, so the loop stops there; only the kind changes, so cleared
  // cells keep their format.
  for (int row = range.first_row; row <= std::min<int>(range.last_row, static_cast<int>(rows_.size())); ++row) {
    for (Cell& cell : rows_[static_cast<size_t>(row - 1)].cells) {
      if (range.Contains(row, cell.column)) cell.kind = CellKind::Empty;
    }
  }
  return {};
}

CellKind Worksheet::KindAt(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell ? cell->kind : CellKind::Empty;
}

CellValue Worksheet::ValueAt(int row, int column) const {
  const Cell* cell = Find(row, column);
  if (!cell) return {};
  switch (cell->kind) {
    case CellKind::Number: return CellValue::Number(cell->number);
    case CellKind::Text: return CellValue::Text(workbook_.strings()[cell->text]);
    // A formula cell reports its stored cached value; nothing is computed here.
    case CellKind::Formula: return formulas_[cell->formula].cached;
    case CellKind::Empty: break;
  }
  return {};
}

const RichString* Worksheet::RichTextAt(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell && cell->kind == CellKind::Text ? workbook_.strings().Runs(cell->text) : nullptr;
}

std::string Worksheet::FormulaAt(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell && cell->kind == CellKind::Formula ? "=" + formulas_[cell->formula].text : std::string();
}

const CellFormat& Worksheet::FormatAt(int row, int column) const {
  const Cell* cell = Find(row, column);
  // A cell that is not stored shows the base format.
  return workbook_.formats()[cell ? cell->format : base_format_];
}

Status Worksheet::Format(const CellRange& range, const FormatChange& change) {
  TABULYX_RETURN_IF_FAILED(CheckRange(range));
  if (std::string problem = change.Problem(); !problem.empty()) return Status::Failure(com::E_INVALIDARG, problem);
  FormatTable& formats = workbook_.formats();
  // Each format in the range is replaced by the interned result of applying the change to it.
  ChangeFormats(range, [&](std::uint32_t format) { return formats.Intern(change.ApplyTo(formats[format])); });
  // Rich texts are touched only when the change sets a font part, so that run fonts do not
  // override the new cell font.
  if (!(change.FontParts() == FontOverrides{})) ChangeRunFonts(range, change);
  return {};
}

void Worksheet::ChangeRunFonts(const CellRange& range, const FormatChange& change) {
  SharedStrings& strings = workbook_.strings();
  if (!strings.has_rich_texts()) return;  // the usual case: nothing to look for
  // Rows past rows_ have no cells, so the scan stops at the last stored row.
  const int last_row = std::min<int>(range.last_row, static_cast<int>(rows_.size()));
  for (int row = range.first_row; row <= last_row; ++row) {
    for (Cell& cell : rows_[static_cast<size_t>(row - 1)].cells) {
      if (cell.kind != CellKind::Text || !range.Contains(row, cell.column)) continue;
      const RichString* runs = strings.Runs(cell.text);
      // Plain texts have no runs and already follow the cell's font.
      if (!runs) continue;
      // The parts the change sets now come from the cell for the whole text.
      RichString changed = *runs;
      for (TextRun& run : changed) {
        FontOverrides& font = run.font;
        if (change.font_name) font.name.reset();
        if (change.font_size) font.size.reset();
        if (change.bold) font.bold.reset();
        if (change.italic) font.italic.reset();
        if (change.underline) font.underline.reset();
        if (change.strike) font.strike.reset();
        if (change.font_color) font.color.reset();
      }
      changed = NormalizedRuns(std::move(changed));
      // If clearing the overrides leaves runs that IsPlain accepts, the cell switches to the
      // interned plain text.
      cell.text = IsPlain(changed) ? strings.Intern(PlainText(changed)) : strings.Intern(changed);
    }
  }
}

template <class Change>
void Worksheet::ChangeFormats(const CellRange& range, Change change) {
  // Cells sharing a format share the changed one: each is worked out once.
  std::unordered_map<std::uint32_t, std::uint32_t> changed;
  auto apply = [&](std::uint32_t& format) {
    // try_emplace inserts only the first time a format is seen, so change runs once per distinct
    // old format: 1,000 cells that all use format 3 cost one call.
    const auto [at, added] = changed.try_emplace(format, 0);
    if (added) at->second = change(format);
    format = at->second;
  };
  if (range.IsWholeSheet()) {
    // For the whole sheet, base_format_ and every stored cell change but no cell is created, so
    // unstored cells follow the new base_format_.
    apply(base_format_);
    for (Row& row : rows_) {
      for (Cell& cell : row.cells) apply(cell.format);
    }
    return;
  }
  // Any other range touches each of its cells and stores them, so each one can carry the new
  // format.
  ForEachCell(range, [&](Cell& cell) { apply(cell.format); });
}

Status Worksheet::ApplyStyle(const CellRange& range, int style_index) {
  TABULYX_RETURN_IF_FAILED(CheckRange(range));
  if (style_index < 0 || static_cast<size_t>(style_index) >= workbook_.style_count()) {
    return Status::Failure(com::E_INVALIDARG, "There is no such style");
  }
  const NamedStyle& style = workbook_.style(style_index);
  FormatTable& formats = workbook_.formats();
  ChangeFormats(range, [&](std::uint32_t format) {
    CellFormat f = formats[format];
    // The style index is always recorded, while each part is copied from the style only when its
    // include flag is set.
    f.style = style_index;
    if (style.include_number) f.number_format = style.format.number_format;
    if (style.include_font) f.font = style.format.font;
    if (style.include_alignment) f.alignment = style.format.alignment;
    if (style.include_border) f.borders = style.format.borders;
    if (style.include_patterns) f.fill = style.format.fill;
    return formats.Intern(f);
  });
  return {};
}

Status Worksheet::Merge(const CellRange& range) {
  TABULYX_RETURN_IF_FAILED(CheckRange(range));
  // A single cell needs no merge and is accepted without any change.
  if (range.IsSingleCell()) return {};
  for (int row = range.first_row; row <= std::min<int>(range.last_row, static_cast<int>(merges_by_row_.size())); ++row) {
    // Every merge lists its index under each row it spans, so any merge overlapping the range
    // appears under one of the range's rows.
    for (std::uint32_t index : merges_by_row_[static_cast<size_t>(row - 1)]) {
      if (merges_[index].Overlaps(range)) {
        return Status::Failure(com::E_INVALIDARG, "Cannot merge " + RangeAddress(range) +
                                                      ": it overlaps the merged range " + RangeAddress(merges_[index]));
      }
    }
  }
  const auto index = static_cast<std::uint32_t>(merges_.size());
  merges_.push_back(range);
  if (static_cast<size_t>(range.last_row) > merges_by_row_.size()) merges_by_row_.resize(static_cast<size_t>(range.last_row));
  // Listing the index under each row lets MergeAt and the overlap check look at one row's merges
  // only.
  for (int row = range.first_row; row <= range.last_row; ++row) merges_by_row_[static_cast<size_t>(row - 1)].push_back(index);
  for (int row = range.first_row; row <= std::min<int>(range.last_row, static_cast<int>(rows_.size())); ++row) {
    for (Cell& cell : rows_[static_cast<size_t>(row - 1)].cells) {
      const bool top_left = row == range.first_row && cell.column == range.first_column;
      // Merging keeps the top-left cell's contents and empties the rest: merging B2:C3 empties B3,
      // C2 and C3. Formats stay.
      if (range.Contains(row, cell.column) && !top_left) cell.kind = CellKind::Empty;
    }
  }
  return {};
}

const CellRange* Worksheet::MergeAt(int row, int column) const {
  // Only merges listed under this row can contain the cell.
  if (row < 1 || static_cast<size_t>(row) > merges_by_row_.size()) return nullptr;
  for (std::uint32_t index : merges_by_row_[static_cast<size_t>(row - 1)]) {
    if (merges_[index].Contains(row, column)) return &merges_[index];
  }
  return nullptr;
}

CellRange Worksheet::MergeArea(int row, int column) const {
  const CellRange* merged = MergeAt(row, column);
  return merged ? *merged : CellRange::Cell(row, column);
}

bool Worksheet::IsMerged(int row, int column) const { return MergeAt(row, column) != nullptr; }

Status Worksheet::SetColumnWidth(int first_column, int last_column, double characters) {
  // Row 1 is only a placeholder, so CheckRange validates just the columns.
  TABULYX_RETURN_IF_FAILED(CheckRange({1, first_column, 1, last_column}));
  // The negated test also refuses NaN, which fails both comparisons.
  if (!(characters >= 0 && characters <= kMaxColumnWidth)) {
    return Status::Failure(com::E_INVALIDARG, "A column width is 0 to 255 characters");
  }
  // New entries are -1, which marks a column that uses the default width.
  if (static_cast<size_t>(last_column) > column_pixels_.size()) column_pixels_.resize(static_cast<size_t>(last_column), -1);
  std::fill(column_pixels_.begin() + first_column - 1, column_pixels_.begin() + last_column,
            PixelsFromCharacters(characters));
  return {};
}

int Worksheet::ColumnPixels(int column) const {
  // Columns past the vector or marked -1 take default_column_pixels_, so a later change of the
  // default reaches them.
  if (column < 1 || static_cast<size_t>(column) > column_pixels_.size()) return default_column_pixels_;
  const int pixels = column_pixels_[static_cast<size_t>(column - 1)];
  return pixels < 0 ? default_column_pixels_ : pixels;
}

double Worksheet::ColumnWidth(int column) const { return CharactersFromPixels(ColumnPixels(column)); }

Status Worksheet::SetRowHeight(int first_row, int last_row, double points) {
  TABULYX_RETURN_IF_FAILED(CheckRange({first_row, 1, last_row, 1}));
  if (!(points >= 0 && points <= 409)) return Status::Failure(com::E_INVALIDARG, "A row height is 0 to 409 points");
  if (static_cast<size_t>(last_row) > rows_.size()) rows_.resize(static_cast<size_t>(last_row));
  // Heights are whole pixels (0.75 points at 96 dpi), as Excel keeps them.
  const double rounded = std::round(points / 0.75) * 0.75;
  // 15 points is 20 pixels and stays 15; 10 points is 13.33 pixels, which rounds to 13 and gives
  // 9.75. A height that rounds to 0 is stored as -1, because 0 means the default.
  for (int row = first_row; row <= last_row; ++row) rows_[static_cast<size_t>(row - 1)].height = rounded == 0 ? -1 : rounded;
  return {};
}

double Worksheet::RowHeight(int row) const {
  if (row < 1 || static_cast<size_t>(row) > rows_.size()) return default_row_height_;
  const double height = rows_[static_cast<size_t>(row - 1)].height;
  // 0 means the height was never set and the default applies, -1 means a zero height, and any
  // other value is the height in points.
  return height == 0 ? default_row_height_ : height < 0 ? 0 : height;
}

Status Worksheet::SetDefaultColumnWidth(double characters) {
  if (!(characters >= 0 && characters <= kMaxColumnWidth)) {
    return Status::Failure(com::E_INVALIDARG, "A column width is 0 to 255 characters");
  }
  default_column_pixels_ = PixelsFromCharacters(characters);
  column_pixels_.clear();  // like Cells.ColumnWidth: every column takes it
  return {};
}

double Worksheet::default_column_width() const { return CharactersFromPixels(default_column_pixels_); }

Status Worksheet::SetDefaultRowHeight(double points) {
  if (!(points > 0 && points <= 409)) return Status::Failure(com::E_INVALIDARG, "A row height is 0 to 409 points");
  // Refusing 0 keeps the default non-zero; it is rounded to whole pixels as row heights are.
  default_row_height_ = std::round(points / 0.75) * 0.75;
  default_row_height_set_ = true;
  for (Row& row : rows_) row.height = 0;  // like Cells.RowHeight: every row takes it
  return {};
}

Status Worksheet::IgnoreNumberStoredAsText(const CellRange& range) {
  TABULYX_RETURN_IF_FAILED(CheckRange(range));
  // Creates every cell in the range, as formatting does, so each flag has a cell to sit on.
  ForEachCell(range, [](Cell& cell) { cell.number_as_text_ignored = true; });
  return {};
}

Status Worksheet::AddChart(const ChartPlacement& placement, drawingml::Chart chart) {
  if (!(placement.left >= 0 && placement.top >= 0 && placement.width > 0 && placement.height > 0)) {
    return Status::Failure(com::E_INVALIDARG, "A chart needs a position inside the sheet and a size");
  }
  charts_.push_back({placement, std::move(chart)});
  return {};
}

std::optional<CellRange> Worksheet::UsedRange() const {
  std::optional<CellRange> used;
  // Rows are scanned in order, so the first stored row sets first_row and each later one moves
  // last_row; sorted cells give each row's column bounds from front() and back().
  for (size_t r = 0; r < rows_.size(); ++r) {
    const std::vector<Cell>& cells = rows_[r].cells;
    // A row counts when it stores any cell, even an empty-kind one kept for its format or left
    // behind by clearing, so the range can be larger than the cells that hold values.
    if (cells.empty()) continue;
    const int row = static_cast<int>(r + 1);
    if (!used) used = CellRange{row, cells.front().column, row, cells.back().column};
    used->last_row = row;
    used->first_column = std::min<int>(used->first_column, cells.front().column);
    used->last_column = std::max<int>(used->last_column, cells.back().column);
  }
  return used;
}

}  // namespace tabulyx::office::spreadsheet
