// The Excel application object.
#include "platform/office/excel/application.h"

#include <algorithm>

#include "platform/clipboard/clipboard.h"
#include "platform/office/excel/pasted_line.h"
#include "platform/office/richtext/html_rich_text.h"
#include "platform/office/vba/current_application.h"
#include "platform/office/vba/macro_runner.h"
#include "platform/office/vba/project_access.h"

namespace tabulyx::office::excel {

// At least one sheet is always made, so a zero or negative sheets_in_new_workbook gives one sheet.
// The status of each AddWorksheet call is discarded.
Workbook::Workbook(Application& application, int sheets) : application_(application) {
  for (int i = 0; i < std::max(sheets, 1); ++i) (void)book_.AddWorksheet(book_.NextSheetName());
}

// The access check runs first, so on failure *project is left as it was. A null `project` just
// tests access.
Status Workbook::VBProject(vba::VbProject** project) {
  TABULYX_RETURN_IF_FAILED(vba::CheckProjectAccess(vba::OfficeApplication::Excel, Application::Version()));
  if (project) *project = &project_;
  return Status();
}

Application::Application() = default;
Application::~Application() = default;

const std::u16string& Application::Version() {
  static const std::u16string version = u"16.0";
  return version;
}

// The new workbook goes at the back, which is what ActiveWorkbook returns, so the newest workbook
// is the active one. Holding workbooks by unique_ptr keeps the returned reference valid as the
// vector grows.
Workbook& Application::AddWorkbook() {
  workbooks_.push_back(std::make_unique<Workbook>(*this, sheets_in_new_workbook));
  return *workbooks_.back();
}

// The scope lives until RunMacro returns, which is the span in which Current() yields this
// application.
Status Application::Run(std::u16string_view macro, std::vector<com::Variant> args) {
  Workbook* book = ActiveWorkbook();
  if (!book) return Status::Failure(vba::kCannotRunMacro, "Cannot run the macro: no workbook is open");
  vba::CurrentApplication<Application>::Scope scope(this);
  return vba::RunMacro(book->project(), macro, std::move(args));
}

// Clearing destroys every workbook together with its VBA project, so references returned by
// AddWorkbook dangle afterwards.
void Application::Quit() {
  workbooks_.clear();
  quit_ = true;
}

std::optional<spreadsheet::CellRange> Application::PasteHtml(spreadsheet::Worksheet& sheet, int row, int column) {
  clipboard::Clipboard& board = clipboard::ProcessClipboard();
  std::optional<std::string> payload;
  // The data is read only while the clipboard session is open, which lasts just for this
  // statement.
  if (auto session = board.Open()) payload = session->GetData(board.RegisterFormat(u"HTML Format"));
  if (!payload) return std::nullopt;
  const std::optional<RichText> text = RichTextFromHtmlFormat(*payload);
  if (!text || text->empty()) return std::nullopt;
  // The row advances for every line, empty ones too, so a blank line leaves its cell untouched but
  // still takes a row. For example, three lines pasted at row 5 give rows 5–7. The statuses of
  // Format and SetRichText are ignored.
  int at = row;
  for (const RichTextLine& line : *text) {
    if (!line.runs.empty()) {
      PastedLine pasted = PasteLine(line);
      (void)sheet.Format(spreadsheet::CellRange::Cell(at, column), pasted.common);
      (void)sheet.SetRichText(at, column, std::move(pasted.runs));
    }
    ++at;
  }
  // `text` is non-empty here, so at - 1 is never above `row`.
  return spreadsheet::CellRange{row, column, at - 1, column};
}

Application* Application::Current() { return vba::CurrentApplication<Application>::Get(); }

}  // namespace tabulyx::office::excel
