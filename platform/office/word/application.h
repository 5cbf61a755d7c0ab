// The Word application object (Word.Application) of the Office engine: its
// switches, the documents it makes from templates with their VBA projects,
// running a macro of the active document, and what differs between Word
// builds that a renderer asks about (the version, how cells are numbered
// after a vertical merge).
//
// A renderer macro reaches the application that runs it through
// Application::Current(), as a VBA macro reaches its global Application.
// The documents themselves are wordprocessing::Document objects: the
// renderer edits them through their selection, bookmarks, tables, styles,
// inline shapes and table of contents (platform/office/wordprocessing).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "platform/office/office_status.h"
#include "platform/office/vba/vb_project.h"
#include "platform/office/wordprocessing/document.h"

namespace tabulyx::office::word {

class Application;

class Document {
 public:
  Document(Application& application, std::unique_ptr<wordprocessing::Document> content);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  wordprocessing::Document& content() { return *content_; }
  // The VBA project; fails as Word does when the user has not trusted
  // programmatic access to it (see vba/project_access.h).
  Status VBProject(vba::VbProject** project);
  vba::VbProject& project() { return project_; }

  // SaveAs with no file format: Word's default, a .docx package, whatever
  // the name's extension. The file appears (or replaces the old one) only
  // when complete.
  Status SaveAs(std::u16string_view path);

 private:
  Application& application_;
  std::unique_ptr<wordprocessing::Document> content_;
  vba::VbProject project_;
};

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The switches a host and a renderer set; the engine draws nothing, so
  // they only record what was asked.
  bool visible = false;
  bool display_alerts = true;
  bool screen_updating = true;
  bool assistant_on = false;
  int view_type = 3;  // the active window's view (wdPrintView 3, wdNormalView 1)

  // What the engine stands in for. Tests set an older version to reach the
  // strategies of Word 97 ("8.0") and Word 2000 ("9.0").
  std::u16string version = u"16.0";
  // How Table.Cell numbers the cells below the first of a vertical merge;
  // tests set Skipped to take the renderer's other numbering path.
  wordprocessing::MergedCellNumbering merged_cell_numbering = wordprocessing::MergedCellNumbering::Counted;
  // Whether InlineShapes.AddOLEObject can make Excel charts (Excel being
  // installed); tests turn it off to take the path of a failed insertion.
  bool charts_available = true;

  const std::u16string& Version() const { return version; }

  // Documents.Add(Template): a new document based on the template file (a
  // .dotx, .docx, .dotm or .docm; see wordprocessing/docx_reader.h), or a
  // blank one for an empty path; it becomes the active document. Refused,
  // with the file named, for a file that cannot be read as one.
  Status AddDocument(std::u16string_view template_path, Document** added = nullptr);
  // The same for a template held in memory: its package's bytes.
  Status AddDocumentFromPackage(std::string bytes, Document** added = nullptr);
  Document* ActiveDocument() { return documents_.empty() ? nullptr : documents_.back().get(); }

  // Run "Module.Procedure" of the active document's VBA project with the
  // arguments; the macro finds this application through Current().
  Status Run(std::u16string_view macro, std::vector<com::Variant> args);

  // Quit: the documents are closed without saving.
  void Quit();
  bool quit() const { return quit_; }

  // Options.DefaultFilePath(wdUserTemplatesPath): the folder of the user's
  // templates, $XDG_DATA_HOME/tabulyx/templates (~/.local/share/...),
  // made when missing as Word's own folder always exists.
  static std::u16string UserTemplatesFolder();

  // The application running a macro on this thread; null outside Run.
  static Application* Current();

 private:
  Document* Adopt(std::unique_ptr<wordprocessing::Document> content);

  std::vector<std::unique_ptr<Document>> documents_;
  bool quit_ = false;
};

}  // namespace tabulyx::office::word
