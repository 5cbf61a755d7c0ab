// The shared export flow: settings in and out, destination resolution, and
// the hand-over to the deliverable's renderer.
#include "framework/export/export_object.h"

#include <cstdio>

#include "framework/export/export_dispatch.h"
#include "platform/resources/string_table.h"
#include "framework/messages/message_library.h"
#include "framework/office/office_generation.h"
#include "framework/pages/property_page.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/interrupt/stop_request.h"

namespace tabulyx::framework {
namespace {

// Key of the output path in the store; an empty value means a temporary file chosen at export
// time.
const std::u16string kDestination = u"Destination";
// Windows limits: a full path of 260 characters, a temporary folder path of
// at most 259, a file title of at most 256.
constexpr size_t kMaxFullPath = 260;
constexpr size_t kMaxTemporaryPath = 259;
// Only the title inserted into the replace and exists messages is cut to this length; the path
// itself is not.
constexpr size_t kMaxFileTitle = 256;

// Answers every box with its safe button: the object is silent unless a
// host gives it someone to ask.
class SilentBoxes : public ui::MessageBoxService {
 public:
  // ui::SafeAnswer picks the answer from the box type alone, so nobody is asked and nothing waits.
  int Show(const std::u16string&, const std::u16string&, std::uint32_t type) override { return ui::SafeAnswer(type); }
};

// One stateless instance serves every export object that has no service set.
SilentBoxes g_silent;

}  // namespace

CExport::CExport(const DeliverableInfo& info)
    : info_(info), properties_(info.module, info.properties_resource_id, info.invalid_properties_message_id) {}

CExport::~CExport() = default;

com::IDispatch* CExport::Dispatch() {
  if (dispatch_) return dispatch_;
  if (!own_dispatch_) own_dispatch_ = std::make_unique<ExportDispatch>(*this);
  return own_dispatch_.get();
}

pages::PropertyPage* CExport::CreatePage(pages::PageServices* services) {
  // The old page goes first, so a deliverable without a page also ends with none shown.
  page_.reset();
  if (!info_.make_page) return nullptr;
  // Someone is looking at the page: questions can be asked, and the output
  // is opened for them afterwards.
  properties_.SetBool(u"LaunchApplication", true);
  properties_.SetBool(u"Interactive", true);
  const bool office_2007 = info_.office_page && IsOffice2007OrLater();
  // The model is built over this object and refreshed at once, so it shows the store's current
  // values, including the two flags just set.
  page_ = info_.make_page(pages::PageContext{*this, services, office_2007});
  page_->Refresh();
  return page_.get();
}

void CExport::DestroyPage() { page_.reset(); }

com::HRESULT CExport::ApplyPage() { return page_ ? page_->Apply() : com::S_OK; }

void CExport::RefreshPage() {
  if (page_) page_->Refresh();
}

bool CExport::IsInteractive() {
  bool value = false;
  // A missing or unreadable flag counts as false.
  return com::Succeeded(properties_.GetBool(u"Interactive", &value)) && value;
}

bool CExport::IsOverwriteOutput() {
  bool value = false;
  return com::Succeeded(properties_.GetBool(u"OverwriteOutput", &value)) && value;
}

int CExport::ShowMessage(const std::u16string& text, std::uint32_t box_type) {
  std::u16string caption = res::LoadModuleString(info_.module.module, info_.caption_id);
  bool help = false;
  std::u16string body = text;
  // With ShowHelp on, the help line is appended after a blank line and the Help button is added to
  // the caller's box type.
  if (com::Succeeded(properties_.GetBool(u"ShowHelp", &help)) && help) {
    body = text + u"\n\n" + res::LoadModuleString(info_.module.module, info_.help_line_id);
    box_type |= ui::MB_HELP;
  }
  // Without a host service the silent one answers, so callers always get a button value back.
  ui::MessageBoxService* boxes = boxes_ ? boxes_ : &g_silent;
  return boxes->Show(body, caption, box_type);
}

int CExport::ShowForeignMessage(const std::u16string& text, const std::u16string& caption, std::uint32_t box_type) {
  ui::MessageBoxService* boxes = boxes_ ? boxes_ : &g_silent;
  return boxes->Show(text, caption, box_type);
}

com::HRESULT CExport::Fail(com::HRESULT hr, std::uint32_t id, const Inserts& inserts, bool show_box) {
  auto message = NewMessage(info_.module, hr);
  message->Format(id, inserts);
  // The box needs both the caller's request and an interactive export; the error information is
  // set either way.
  if (show_box && IsInteractive()) ShowMessage(message->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
  ReportError(info_.module, message->GetText());
  return hr;
}

com::HRESULT CExport::FailWithText(com::HRESULT hr, const std::u16string& text) {
  if (IsInteractive()) ShowMessage(text, ui::MB_ICONEXCLAMATION | ui::MB_OK);
  ReportError(info_.module, text);
  return hr;
}

com::HRESULT CExport::FailWithError(const CDMComError& failure, std::uint32_t id, const Inserts& inserts,
                                    bool show_box) {
  auto message = NewMessage(info_.module, failure.hr());
  message->FormatWithError(failure, id, inserts);
  if (show_box && IsInteractive()) ShowMessage(message->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
  ReportError(info_.module, message->GetText());
  // Returns the message's HRESULT, which FormatWithError took from the failure.
  return message->hr();
}

com::HRESULT CExport::GetPropertiesXml(std::u16string* xml) {
  if (!xml) return com::E_POINTER;
  // The page's values go into the store first so the XML matches what the user sees; a failed
  // apply returns without any XML.
  if (PageShown()) {
    if (com::HRESULT hr = ApplyPage(); com::Failed(hr)) return hr;
  }
  return properties_.GetXml(xml);
}

com::HRESULT CExport::PutPropertiesXml(const std::u16string& xml) {
  // Merge, make Destination absolute, then validate, so ValidateSettings sees an absolute path;
  // the page is refreshed only after all three succeed.
  if (com::HRESULT hr = properties_.SetXml(&xml); com::Failed(hr)) return hr;
  if (com::HRESULT hr = NormaliseDestination(); com::Failed(hr)) return hr;
  if (com::HRESULT hr = ValidateSettings(); com::Failed(hr)) return hr;
  if (PageShown()) RefreshPage();
  return com::S_OK;
}

com::HRESULT CExport::NormaliseDestination() {
  std::u16string destination;
  if (com::HRESULT hr = properties_.GetString(kDestination, &destination); com::Failed(hr)) return hr;
  if (destination.empty()) return com::S_OK;
  std::u16string full = fs::FullPath(destination, kMaxFullPath);
  if (!full.empty()) return properties_.SetString(kDestination, full);
  // A path that cannot be made absolute is not kept: the store returns to its default before the
  // failure names the path as given.
  properties_.ResetToDefault(kDestination);
  return Fail(com::E_FAIL, info_.destination.messages.page_path_invalid, {destination});
}

com::HRESULT CExport::ResolveDestination(DestinationOutcome* outcome) {
  *outcome = DestinationOutcome::Proceed;
  std::u16string destination;
  if (com::HRESULT hr = properties_.GetString(kDestination, &destination); com::Failed(hr)) return hr;
  if (!destination.empty()) return ResolveNamedDestination(destination, outcome);
  return ResolveTemporaryDestination(outcome);
}

com::HRESULT CExport::ResolveNamedDestination(const std::u16string& given, DestinationOutcome* outcome) {
  const DestinationRules& rules = info_.destination;
  std::u16string folder = fs::FolderPart(given);
  // A name without a folder part skips this check; a given folder that is not a directory fails
  // before any question is asked.
  if (!folder.empty() && !fs::IsDirectory(folder)) return Fail(com::E_FAIL, rules.messages.folder_missing, {folder});

  std::u16string title = fs::FileTitle(given).substr(0, kMaxFileTitle);
  std::u16string destination = given;
  // Without an extension the rule's one is added and written back, so the file checked is the file
  // rendered: with '.csv', 'C:\out\report' becomes 'C:\out\report.csv'.
  if (!fs::HasExtension(destination)) {
    destination += rules.extension;
    if (com::HRESULT hr = properties_.SetString(kDestination, destination); com::Failed(hr)) return hr;
  }
  if (!fs::Exists(destination)) return com::S_OK;

  // The stricter test also needs an exclusive open, which fails for a file held open elsewhere.
  const bool replaceable = rules.replace_test == ReplaceTest::WritePermission
                               ? fs::CanReplace(destination)
                               : fs::CanReplace(destination) && fs::ProbeExclusive(destination);
  // Interactive: a file that cannot be replaced is reported and the export declined; otherwise the
  // user is asked and No declines. Declining returns S_OK, so Export ends with no output and no
  // error.
  if (IsInteractive()) {
    auto message = NewMessage(info_.module, com::S_OK);
    if (!replaceable) {
      message->Format(rules.messages.cannot_replace_interactive, {title});
      ShowMessage(message->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
      *outcome = DestinationOutcome::Declined;
      return com::S_OK;
    }
    message->Format(rules.messages.replace_question, {title});
    if (ShowMessage(message->GetText(), ui::MB_ICONQUESTION | ui::MB_YESNO) == ui::IDNO)
      *outcome = DestinationOutcome::Declined;
    return com::S_OK;
  }
  // A silent export never asks: with OverwriteOutput an existing file goes ahead only if it passes
  // the test; without it any existing file fails. Neither failure shows a box.
  if (IsOverwriteOutput()) {
    if (replaceable) return com::S_OK;
    return Fail(com::E_FAIL, rules.messages.cannot_replace_silent, {title}, false);
  }
  return Fail(com::E_FAIL, rules.messages.exists_silent, {title}, false);
}

com::HRESULT CExport::ResolveTemporaryDestination(DestinationOutcome* outcome) {
  const DestinationRules& rules = info_.destination;
  std::u16string folder = fs::TemporaryFolder();
  // A folder that is too long fails without a box; one that is missing fails with a box when
  // interactive.
  if (folder.size() > kMaxTemporaryPath) return Fail(com::E_FAIL, rules.messages.temp_path_too_long, {folder}, false);
  if (!fs::IsDirectory(folder)) return Fail(com::E_FAIL, rules.messages.temp_folder_missing, {folder});

  // The Office deliverables have no string for it: "Tables" and their extension.
  std::u16string name = rules.temporary_name_id != 0 ? res::LoadModuleString(info_.module.module, rules.temporary_name_id)
                                                     : u"Tables" + rules.extension;
  std::u16string chosen;
  // With this rule the fixed name is used whether or not a file already has it.
  if (rules.empty == EmptyDestination::TemporaryFile) {
    chosen = fs::Join(folder, name);
  } else {
    // "Tables.csv", then "Tables01.csv", "Tables02.csv", ... until one can be
    // opened exclusively; a file held by a viewer is skipped. The empty
    // file that claims the name is this export's until it succeeds.
    const size_t dot = name.rfind(u'.');
    // Split at the last dot so the counter goes before the extension; a name without a dot gets
    // the counter at its end.
    const std::u16string base = dot == std::u16string::npos ? name : name.substr(0, dot);
    const std::u16string extension = dot == std::u16string::npos ? std::u16string() : name.substr(dot);
    constexpr int kMaxCandidates = 1000;
    // Counter 0 tries the plain name; 1 to 999 are padded to at least two digits, so 5 gives
    // 'Tables05.csv' and 123 gives 'Tables123.csv'.
    for (int counter = 0; counter < kMaxCandidates && chosen.empty(); ++counter) {
      std::u16string candidate = name;
      if (counter > 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", counter);
        candidate = base + com::Widen(digits) + extension;
      }
      std::u16string path = fs::Join(folder, candidate);
      // Existence is read before the probe, which may create the file; only a file the probe
      // created is recorded with NoteCreated.
      const bool existed = fs::Exists(path);
      if (fs::ProbeExclusive(path)) {
        chosen = path;
        if (!existed) fs::NoteCreated(path);
      }
    }
    // Every candidate busy: the folder cannot take our file.
    if (chosen.empty()) return Fail(com::E_FAIL, rules.messages.temp_folder_missing, {folder});
  }
  *outcome = DestinationOutcome::Proceed;
  // The chosen path goes back into the store so the render reads it as Destination.
  return properties_.SetString(kDestination, chosen);
}

com::HRESULT CExport::Export(std::u16string tables_xml, com::Variant* result) {
  return Export(com::Variant::Str(std::move(tables_xml)), result);
}

com::HRESULT CExport::Export(const com::Variant& tables_xml, com::Variant* result) {
  // Cleared first so every failure path leaves an empty variant.
  if (result) *result = com::Variant();
  // Whatever the export writes stays staged until it has succeeded; the
  // transaction's end removes it otherwise.
  fs::OutputTransaction outputs;
  com::HRESULT hr;
  try {
    // A stop raised as StopRequestedError during the run becomes E_ABORT; no other exception is
    // caught here.
    hr = RunExport(tables_xml, result);
  } catch (const interrupt::StopRequestedError&) {
    hr = com::E_ABORT;
  }
  // A stop requested at any point wins over what the render made of it.
  if (interrupt::StopRequested()) return Interrupted();
  if (com::Failed(hr)) return hr;
  // Only after success with no stop are the staged files put in place.
  return Publish(outputs);
}

com::HRESULT CExport::RunExport(const com::Variant& tables_xml, com::Variant* result) {
  if (PageShown()) {
    if (com::HRESULT hr = ApplyPage(); com::Failed(hr)) return hr;
  }
  BeginExport();
  std::u16string settings;
  if (com::HRESULT hr = properties_.GetXml(&settings); com::Failed(hr)) return hr;
  if (com::HRESULT hr = CheckBeforeDestination(); com::Failed(hr)) return hr;
  DestinationOutcome outcome = DestinationOutcome::Proceed;
  if (com::HRESULT hr = ResolveDestination(&outcome); com::Failed(hr)) return hr;
  // A declined overwrite skips the render and reports success with the result left empty.
  if (outcome == DestinationOutcome::Declined) return com::S_OK;
  return Render(tables_xml, result);
}

com::HRESULT CExport::Interrupted() {
  ReportError(info_.module, u"The export was interrupted: nothing was written, and existing files were kept.");
  return com::E_ABORT;
}

com::HRESULT CExport::Publish(fs::OutputTransaction& outputs) {
  std::string failed;
  // On failure, `failed` names the file that could not be put in place, and the system text for hr
  // becomes the cause.
  const com::HRESULT hr = outputs.Publish(&failed);
  if (com::Succeeded(hr)) return com::S_OK;
  auto cause = std::make_shared<com::ErrorInfo>();
  cause->description = com::SystemMessageText(hr);
  const std::u16string path = com::Widen(failed);
  // A deliverable with no cannot_save message gets 'path: description'; the others format their
  // message with the path, append the cause, and show no box.
  if (info_.destination.messages.cannot_save == 0) return FailWithText(hr, path + u": " + cause->description);
  return FailWithError(CDMComError(hr, cause), info_.destination.messages.cannot_save, {path}, false);
}

com::HRESULT CExport::InvokeCallback(const com::MemberInfo& member, std::vector<com::Variant>&, com::Variant*) {
  // The text names the member, so the caller sees which callback is missing.
  ReportError(info_.module, u"IExport." + member.name + u" is not available in this exporter.");
  return com::E_NOTIMPL;
}

}  // namespace tabulyx::framework
