/*
 * Keeps a workbook's ordered sheets, named styles and defined names, and checks each new name
 * before anything changes. Sheet and style names are compared through SameName, which widens both
 * to UTF-16 and compares them without regard to case. Every stored name first passes through
 * ValidUtf8, so the checks see the text that is kept. Adding a sheet shifts the active sheet and
 * every sheet-local defined name at or after the insertion point, so they keep pointing at the
 * same sheets.
 */
#include "platform/office/spreadsheet/workbook.h"

#include "platform/com/bstr.h"

namespace tabulyx::office::spreadsheet {

bool SameName(std::string_view a, std::string_view b) { return com::EqualsIgnoreCase(com::Widen(a), com::Widen(b)); }

std::string SheetNameProblem(std::string_view name) {
  const size_t length = Utf16Length(name);
  // The length is counted in UTF-16 units, and because it is checked first the name is never empty
  // when front() and back() are called below.
  if (length < 1 || length > 31) return "a sheet name has 1 to 31 characters";
  if (name.find_first_of("[]:*?/\\") != std::string_view::npos) return "a sheet name has none of [ ] : * ? / \\";
  if (name.front() == '\'' || name.back() == '\'') return "a sheet name does not start or end with an apostrophe";
  return {};
}

Workbook::Workbook() {
  NamedStyle normal;
  normal.name = "Normal";
  normal.builtin = true;
  styles_.push_back(normal);
}

Workbook::~Workbook() = default;

Status Workbook::CheckNewSheetName(std::string_view name, const Worksheet* renamed) const {
  if (std::string problem = SheetNameProblem(name); !problem.empty()) {
    return Status::Failure(com::E_INVALIDARG, "The sheet name \"" + std::string(name) + "\" is refused: " + problem);
  }
  for (const auto& sheet : sheets_) {
    // The sheet being renamed is skipped, so a sheet may take its own name again with different
    // case.
    if (sheet.get() != renamed && SameName(sheet->name(), name)) {
      return Status::Failure(com::E_INVALIDARG, "The sheet name \"" + std::string(name) + "\" is already taken");
    }
  }
  return {};
}

Status Workbook::AddWorksheet(std::string_view name, Worksheet** added, std::optional<size_t> after) {
  if (added) *added = nullptr;
  const std::string valid = ValidUtf8(name);
  TABULYX_RETURN_IF_FAILED(CheckNewSheetName(valid, nullptr));
  if (after && *after >= sheets_.size()) {
    return Status::Failure(com::E_INVALIDARG, "There is no sheet " + std::to_string(*after + 1) + " to add after");
  }
  // With after = 1 among three sheets, the new one goes to position 2, ahead of the old third
  // sheet; without after it goes last.
  const size_t position = after ? *after + 1 : sheets_.size();
  auto sheet = std::make_unique<Worksheet>(*this, valid);
  Worksheet* raw = sheet.get();
  sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(position), std::move(sheet));
  // Keeps the same sheet active: with sheet 2 active, inserting at position 1 moves the index to
  // 3. The first sheet ever added leaves the index at 0.
  if (position <= active_sheet_ && sheets_.size() > 1) ++active_sheet_;
  // Sheet-local names follow their sheet.
  for (DefinedName& defined : defined_names_) {
    // A name local to sheet 2 becomes local to sheet 3 when a sheet is inserted at position 1 or
    // 2.
    if (defined.sheet && *defined.sheet >= position) ++*defined.sheet;
  }
  if (added) *added = raw;
  return {};
}

Status Workbook::RenameWorksheet(size_t index, std::string_view name) {
  if (index >= sheets_.size()) return Status::Failure(com::E_INVALIDARG, "There is no such sheet");
  const std::string valid = ValidUtf8(name);
  TABULYX_RETURN_IF_FAILED(CheckNewSheetName(valid, sheets_[index].get()));
  sheets_[index]->name_ = valid;
  return {};
}

Worksheet* Workbook::FindWorksheet(std::string_view name) {
  for (const auto& sheet : sheets_) {
    if (SameName(sheet->name(), name)) return sheet.get();
  }
  return nullptr;
}

std::optional<size_t> Workbook::IndexOf(const Worksheet& sheet) const {
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i].get() == &sheet) return i;
  }
  return std::nullopt;
}

std::string Workbook::NextSheetName() const {
  // The loop always ends, because only as many names can be taken as there are sheets. With sheets
  // "Sheet1" and "sheet3", "Sheet1" is taken, so "Sheet2" is returned.
  for (size_t n = 1;; ++n) {
    std::string name = "Sheet" + std::to_string(n);
    bool taken = false;
    for (const auto& sheet : sheets_) taken = taken || SameName(sheet->name(), name);
    if (!taken) return name;
  }
}

Status Workbook::SetActiveSheet(size_t index) {
  if (index >= sheets_.size()) return Status::Failure(com::E_INVALIDARG, "There is no such sheet to activate");
  active_sheet_ = index;
  return {};
}

Status Workbook::AddStyle(std::string_view name, int* index) {
  const std::string valid = ValidUtf8(name);
  if (valid.empty() || Utf16Length(valid) > 255) {
    return Status::Failure(com::E_INVALIDARG, "A style name has 1 to 255 characters");
  }
  if (FindStyle(valid)) {
    return Status::Failure(com::E_INVALIDARG, "The workbook already has a style named \"" + valid + "\"");
  }
  // Copies Normal, which the constructor places at index 0, so a new style starts with its format
  // and include flags; only the name and builtin differ.
  NamedStyle style = styles_[0];
  style.name = valid;
  style.builtin = false;
  styles_.push_back(std::move(style));
  if (index) *index = static_cast<int>(styles_.size() - 1);
  return {};
}

std::optional<int> Workbook::FindStyle(std::string_view name) const {
  for (size_t i = 0; i < styles_.size(); ++i) {
    if (SameName(styles_[i].name, name)) return static_cast<int>(i);
  }
  return std::nullopt;
}

Status Workbook::AddDefinedName(std::string_view name, std::string_view formula, std::optional<size_t> sheet) {
  if (sheet && *sheet >= sheets_.size()) return Status::Failure(com::E_INVALIDARG, "There is no such sheet for the name");
  if (name.empty()) return Status::Failure(com::E_INVALIDARG, "A defined name needs a name");
  for (const DefinedName& defined : defined_names_) {
    // Compares the optionals: two workbook-wide names (both without a sheet) clash, and so do two
    // names local to the same sheet, while the same name in different scopes is allowed.
    if (defined.sheet == sheet && SameName(defined.name, name)) {
      return Status::Failure(com::E_INVALIDARG, "The name \"" + std::string(name) + "\" is already defined");
    }
  }
  std::string text(formula);
  // Only one leading "=" is dropped, so the stored formula carries none.
  if (!text.empty() && text[0] == '=') text.erase(0, 1);
  defined_names_.push_back({ValidUtf8(name), ValidUtf8(text), sheet});
  return {};
}

}  // namespace tabulyx::office::spreadsheet
