// The Word application object.
#include "platform/office/word/application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/com/bstr.h"
#include "platform/office/vba/macro_runner.h"
#include "platform/office/vba/project_access.h"
#include "platform/office/wordprocessing/docx_reader.h"
#include "platform/office/wordprocessing/docx_writer.h"

namespace tabulyx::office::word {
namespace {

// Each thread has its own pointer, which Current() returns. It is non-null only while a Run on
// this thread is inside its CurrentScope.
thread_local Application* current = nullptr;

// Makes `app` the current application for the life of the scope.
class CurrentScope {
 public:
  // Saving the previous value lets runs nest. An inner Run makes its application current, and the
  // outer one is restored when the inner scope ends.
  explicit CurrentScope(Application* app) : previous_(current) { current = app; }
  ~CurrentScope() { current = previous_; }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  Application* previous_;
};

}  // namespace

Document::Document(Application& application, std::unique_ptr<wordprocessing::Document> content)
    : application_(application), content_(std::move(content)) {}

Status Document::VBProject(vba::VbProject** project) {
  // The access check runs against the application's version on every call. On failure, *project is
  // left untouched.
  TABULYX_RETURN_IF_FAILED(vba::CheckProjectAccess(vba::OfficeApplication::Word, application_.Version()));
  if (project) *project = &project_;
  return Status();
}

Status Document::SaveAs(std::u16string_view path) { return wordprocessing::SaveDocx(*content_, path, true); }

Application::Application() = default;
Application::~Application() = default;

Status Application::AddDocument(std::u16string_view template_path, Document** added) {
  // The out pointer is cleared first, so a template that fails to read leaves the caller holding
  // null rather than a stale document.
  if (added) *added = nullptr;
  std::unique_ptr<wordprocessing::Document> content;
  if (template_path.empty()) {
    content = std::make_unique<wordprocessing::Document>();
  } else {
    TABULYX_RETURN_IF_FAILED(wordprocessing::ReadDocxFile(template_path, content));
  }
  Document* document = Adopt(std::move(content));
  if (added) *added = document;
  return Status();
}

Status Application::AddDocumentFromPackage(std::string bytes, Document** added) {
  if (added) *added = nullptr;
  std::unique_ptr<wordprocessing::Document> content;
  TABULYX_RETURN_IF_FAILED(wordprocessing::ReadDocx(std::move(bytes), content));
  Document* document = Adopt(std::move(content));
  if (added) *added = document;
  return Status();
}

Document* Application::Adopt(std::unique_ptr<wordprocessing::Document> content) {
  // The switches are copied when a document is adopted. Changing them on the application later
  // does not reach documents that are already open.
  content->merged_cell_numbering = merged_cell_numbering;
  content->charts_available = charts_available;
  documents_.push_back(std::make_unique<Document>(*this, std::move(content)));
  return documents_.back().get();
}

Status Application::Run(std::u16string_view macro, std::vector<com::Variant> args) {
  Document* document = ActiveDocument();
  if (!document) return Status::Failure(vba::kCannotRunMacro, "Cannot run the macro: no document is open");
  CurrentScope scope(this);
  return vba::RunMacro(document->project(), macro, std::move(args));
}

void Application::Quit() {
  // Clearing the list destroys every Document, so pointers obtained from AddDocument or
  // ActiveDocument dangle afterwards.
  documents_.clear();
  quit_ = true;
}

std::u16string Application::UserTemplatesFolder() {
  std::string data;
  // Only absolute paths count. A relative or empty XDG_DATA_HOME falls back to HOME, then to /tmp.
  // For example, HOME=/home/u gives /home/u/.local/share/tabulyx/templates.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    data = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    data = std::string(home) + "/.local/share";
  } else {
    data = "/tmp";
  }
  const std::string folder = data + "/tabulyx/templates";
  std::error_code error;
  // The error is not checked: the path is returned even when the folder could not be made.
  std::filesystem::create_directories(folder, error);
  return com::Widen(folder);
}

Application* Application::Current() { return current; }

}  // namespace tabulyx::office::word
