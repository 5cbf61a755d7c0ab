// The Excel application object (Excel.Application) of the Office engine:
// its switches, the workbooks it opens with their VBA projects, running a
// macro of the active workbook, the clipboard paste and saving.
//
// A renderer macro reaches the application that runs it through
// Application::Current(), as a VBA macro reaches its global Application.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/workbook.h"
#include "platform/office/vba/vb_project.h"

namespace tabulyx::office::excel {

class Application;

class Workbook {
 public:
  Workbook(Application& application, int sheets);
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  spreadsheet::Workbook& book() { return book_; }
  // The VBA project; fails as Excel does when the user has not trusted
  // programmatic access to it (see vba/project_access.h).
  Status VBProject(vba::VbProject** project);
  vba::VbProject& project() { return project_; }

 private:
  Application& application_;
  spreadsheet::Workbook book_;
  vba::VbProject project_;
};

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The switches a host sets; the engine draws nothing, so they only
  // record what was asked.
  bool visible = false;
  bool interactive = true;
  bool display_alerts = true;
  bool screen_updating = true;
  int sheets_in_new_workbook = 1;

  // "16.0": the engine stands in for Excel 2016 and later.
  static const std::u16string& Version();

  // Workbooks.Add: a new workbook with SheetsInNewWorkbook worksheets
  // ("Sheet1", ...), made the active one.
  Workbook& AddWorkbook();
  Workbook* ActiveWorkbook() { return workbooks_.empty() ? nullptr : workbooks_.back().get(); }

  // Run "Module.Procedure" of the active workbook's VBA project with the
  // arguments; the macro finds this application through Current().
  Status Run(std::u16string_view macro, std::vector<com::Variant> args);

  // Quit: the workbooks are closed without saving.
  void Quit();
  bool quit() const { return quit_; }

  // Range.PasteSpecial of the clipboard's "HTML Format" at the cell: each
  // line of the fragment goes into one cell, downwards, its formatting kept
  // run by run (see pasted_line.h). The pasted range (the selection
  // afterwards), or nullopt when the clipboard holds no HTML.
  std::optional<spreadsheet::CellRange> PasteHtml(spreadsheet::Worksheet& sheet, int row, int column);

  // The application running a macro on this thread; null outside Run.
  static Application* Current();

 private:
  std::vector<std::unique_ptr<Workbook>> workbooks_;
  bool quit_ = false;
};

}  // namespace tabulyx::office::excel
