// The PowerPoint application object.
#include "platform/office/powerpoint/application.h"

#include "platform/com/bstr.h"
#include "platform/office/presentation/pptx_writer.h"
#include "platform/office/vba/current_application.h"
#include "platform/office/vba/macro_runner.h"
#include "platform/office/vba/project_access.h"

namespace tabulyx::office::powerpoint {

Presentation::Presentation(std::unique_ptr<presentation::Presentation> document, std::u16string full_name,
                           bool with_window)
    : document_(std::move(document)), full_name_(std::move(full_name)) {
  // The window is created only on request and is built over the document this presentation owns.
  if (with_window) window_ = std::make_unique<DocumentWindow>(*document_);
}

Status Presentation::VBProject(vba::VbProject** project) {
  // Project access is checked on every call; a null out-parameter still runs the check.
  TABULYX_RETURN_IF_FAILED(vba::CheckProjectAccess(vba::OfficeApplication::PowerPoint, Application::Version()));
  if (project) *project = &project_;
  return Status();
}

Status Presentation::SaveAs(std::u16string_view path, int file_format, bool /*embed_true_type_fonts*/) {
  // Only the default format and the Open XML presentation format pass; the font flag is ignored.
  if (file_format != kSaveAsDefault && file_format != kSaveAsOpenXmlPresentation) {
    return Status::Failure(com::E_INVALIDARG, "Presentation.SaveAs: the file format " + std::to_string(file_format) +
                                                  " cannot be written; only PowerPoint presentations (.pptx) can");
  }
  // Saving overwrites an existing file, and full_name_ changes only after the save succeeds.
  TABULYX_RETURN_IF_FAILED(presentation::SavePptx(*document_, path, /*overwrite=*/true));
  full_name_ = path;
  return Status();
}

Application::Application() = default;
Application::~Application() = default;

// A single static string, so the returned reference stays valid for callers to keep.
const std::u16string& Application::Version() {
  static const std::u16string version = u"16.0";
  return version;
}

void Application::SetWindowState(WindowState state) {
  window_state_ = state;
  // Besides the current state, every state set is recorded in order.
  window_states_.push_back(state);
}

Status Application::AddPresentation(bool with_window, Presentation** added) {
  std::unique_ptr<presentation::Presentation> document;
  TABULYX_RETURN_IF_FAILED(presentation::Presentation::New(document));
  // A new presentation has an empty full name.
  presentations_.push_back(std::make_unique<Presentation>(std::move(document), u"", with_window));
  if (added) *added = presentations_.back().get();
  return Status();
}

// read_only is ignored; the document is built from the file through NewFromTemplate.
Status Application::OpenPresentation(std::u16string_view path, bool /*read_only*/, bool untitled, bool with_window,
                                     Presentation** opened) {
  std::unique_ptr<presentation::Presentation> document;
  TABULYX_RETURN_IF_FAILED(presentation::Presentation::NewFromTemplate(path, document));
  // An untitled presentation gets an empty full name, like a new one.
  presentations_.push_back(
      std::make_unique<Presentation>(std::move(document), untitled ? u"" : std::u16string(path), with_window));
  if (opened) *opened = presentations_.back().get();
  return Status();
}

DocumentWindow* Application::ActiveWindow() {
  Presentation* active = ActivePresentation();
  // Returns null when no presentation is active or the active one has no window.
  return active ? active->window() : nullptr;
}

Status Application::Run(std::u16string_view macro, std::vector<com::Variant> args) {
  Presentation* active = ActivePresentation();
  if (!active) return Status::Failure(vba::kCannotRunMacro, "Cannot run the macro: no presentation is open");
  // While this scope object lives, that is until RunMacro returns, Current() resolves through it
  // to this application.
  vba::CurrentApplication<Application>::Scope scope(this);
  return vba::RunMacro(active->project(), macro, std::move(args));
}

void Application::Quit() {
  // Clearing the owning pointers destroys every presentation, together with its window.
  presentations_.clear();
  quit_ = true;
}

Application* Application::Current() { return vba::CurrentApplication<Application>::Get(); }

}  // namespace tabulyx::office::powerpoint
