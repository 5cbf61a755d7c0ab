// The Word export's checks and its run of the Office engine's Word.
#include "deliverables/docwright/docwright_export.h"

#include <array>

#include "deliverables/common/engine_failure.h"
#include "deliverables/docwright/docwright_info.h"
#include "deliverables/docwright/word_renderer_object.h"
#include "deliverables/docwright/word_template.h"
#include "framework/messages/message_library.h"
#include "framework/office/chart_template_check.h"
#include "framework/office/office_generation.h"
#include "framework/office/renderer_failure.h"
#include "platform/activation/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/fs/files.h"
#include "platform/fs/replacing_file.h"
#include "platform/interrupt/stop_request.h"
#include "platform/office/vba/native_macros.h"
#include "platform/office/vba/renderer_modules.h"
#include "platform/office/word/word_class.h"
#include "platform/registry/active_registry.h"

namespace tabulyx::deliverables {
namespace {

using office::vba::ComponentKind;
using office::vba::RendererModule;

// The renderer's macro modules, in the order they are added: the class
// modules, then the entry module they are used from.
const std::array<RendererModule, 10>& Modules() {
  static const std::array<RendererModule, 10> modules = {{
      {"WORDMACRO", 401, u"CChart", ComponentKind::ClassModule},
      {"WORDMACRO", 410, u"CChartBlock", ComponentKind::ClassModule},
      {"WORDMACRO", 402, u"CClipBoard", ComponentKind::ClassModule},
      {"WORDMACRO", 403, u"CDocument", ComponentKind::ClassModule},
      {"WORDMACRO", 404, u"CStyle", ComponentKind::ClassModule},
      {"WORDMACRO", 405, u"CWordProperties", ComponentKind::ClassModule},
      {"WORDMACRO", 406, u"CWordTable", ComponentKind::ClassModule},
      {"WORDMACRO", 408, u"CWord97", ComponentKind::ClassModule},
      {"WORDMACRO", 409, u"CWord2000", ComponentKind::ClassModule},
      {"WORDMACRO", 407, u"MWordExport", ComponentKind::StandardModule},
  }};
  return modules;
}

constexpr const char16_t* kDisplayOptions[] = {u"Table Only", u"Table and Chart", u"Chart and Table", u"Chart Only"};

// "16.0" for the registered "Word.Application.16"; Word 2000's "9.0".
std::u16string VersionOfProgId(const std::u16string& prog_id) {
  const size_t dot = prog_id.rfind(u'.');
  const std::u16string number = dot == std::u16string::npos ? u"" : prog_id.substr(dot + 1);
  if (number.empty() || number.find_first_not_of(u"0123456789") != std::u16string::npos) return u"16.0";
  return number + u".0";
}

// A Word 97-2003 template or document, which the engine does not read.
bool IsLegacyWordFile(const std::u16string& path) {
  const std::u16string lower = com::FoldCase(path);
  return lower.ends_with(u".dot") || lower.ends_with(u".doc");
}

}  // namespace

CDocwrightExport::CDocwrightExport() : COfficeExport(DocwrightInfo()) {}

com::HRESULT CDocwrightExport::ValidateSettings() {
  std::u16string option;
  if (com::Failed(properties().GetString(u"DisplayOption", &option))) return com::S_OK;
  for (const char16_t* valid : kDisplayOptions) {
    if (com::EqualsIgnoreCase(option, valid)) return com::S_OK;
  }
  properties().ResetToDefault(u"DisplayOption");
  if (IsInteractive()) {
    auto box = framework::NewMessage(info().module, com::E_FAIL);
    box->Format(kMsgInvalidDisplayOptionBox, {option});
    ShowMessage(box->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
  }
  return Fail(com::E_FAIL, kMsgInvalidDisplayOption, {option}, false);
}

com::HRESULT CDocwrightExport::CheckBeforeDestination() {
  std::u16string destination, word_template;
  properties().GetString(u"Destination", &destination);
  destination_given_ = !destination.empty();
  if (com::HRESULT hr = framework::CheckChartTemplate(*this, {kMsgWordChartTemplatesNeedOffice2007,
                                                             kMsgWordChartTemplateMissing});
      com::Failed(hr))
    return hr;
  // Said before anything is written: a legacy template cannot be read.
  properties().GetString(u"TemplateFileName", &word_template);
  if (!word_template.empty() && IsLegacyWordFile(word_template))
    return Fail(com::E_FAIL, kMsgLegacyTemplate, {word_template});
  return com::S_OK;
}

com::HRESULT CDocwrightExport::FindWord(std::u16string* version) {
  std::u16string prog_id;
  if (com::Failed(activation::ProgIdFromClsid(office::word::CLSID_WordApplication, &prog_id))) {
    // A registry file that cannot be read is not a missing Word: say why.
    if (const std::string problem = registry::ActiveRegistryProblem(); !problem.empty())
      return FailWithText(com::HresultFromWin32(com::win32::ERROR_BADDB), com::Widen(problem));
    return Fail(com::E_FAIL, kMsgWordUnavailable, {});
  }
  *version = VersionOfProgId(prog_id);
  return com::S_OK;
}

com::HRESULT CDocwrightExport::AddDocument(office::word::Application& word, const std::u16string& folder,
                                           office::word::Document** document) {
  std::u16string named;
  properties().GetString(u"TemplateFileName", &named);
  if (!named.empty()) {
    if (!fs::Exists(named) || fs::IsDirectory(named)) return Fail(com::E_FAIL, kMsgTemplateMissing, {});
    if (office::Status added = word.AddDocument(named, document); !added.ok())
      return FailWithError(EngineFailure(added), kMsgUnexpectedError, {});
    return com::S_OK;
  }
  // The built-in template next to the output (or among the user's
  // templates): one already there is used as it is, edits and all.
  const std::u16string path = fs::Join(folder, kWordTemplateFileName);
  if (fs::Exists(path)) {
    if (office::Status added = word.AddDocument(path, document); !added.ok())
      return FailWithError(EngineFailure(added), kMsgUnexpectedError, {});
    return com::S_OK;
  }
  std::string bytes;
  if (!BuiltInWordTemplate(bytes).ok()) return Fail(com::E_FAIL, kMsgTemplateNotWritten, {});
  // Written with the export's other files, so it appears only when the
  // export succeeds; the document is made from the bytes themselves.
  fs::ReplacingFile file;
  com::HRESULT written = file.Open(path, /*overwrite=*/false, /*durable=*/false);
  if (com::Succeeded(written)) written = file.Write(bytes);
  if (com::Succeeded(written)) written = file.Commit();
  if (com::Failed(written)) {
    // Why, and where: the folder is the destination's.
    auto cause = std::make_shared<com::ErrorInfo>();
    const char16_t* reason = com::SystemMessageText(written);
    cause->description = path + u": " + (reason ? std::u16string(reason) : u"");
    return FailWithError(framework::CDMComError(written, cause), kMsgTemplateNotWritten, {});
  }
  if (office::Status added = word.AddDocumentFromPackage(std::move(bytes), document); !added.ok())
    return FailWithError(EngineFailure(added), kMsgUnexpectedError, {});
  return com::S_OK;
}

com::HRESULT CDocwrightExport::Render(const com::Variant& tables_xml, com::Variant* result) {
  const bool office_2007 = framework::IsOffice2007OrLater();
  std::u16string version;
  if (com::HRESULT hr = FindWord(&version); com::Failed(hr)) return hr;
  bool hide = false, launch = false;
  properties().GetBool(u"HideApplication", &hide);
  properties().GetBool(u"LaunchApplication", &launch);
  if (version.starts_with(u"8")) {
    // Word 97 lacks what the renderer needs.
    if (IsInteractive()) {
      auto box = framework::NewMessage(info().module, com::E_FAIL);
      box->Format(kMsgLegacyWordBox, {});
      ShowMessage(box->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
    }
    return Fail(com::E_FAIL, kMsgLegacyWord, {}, false);
  }
  if (version.starts_with(u"9") && hide && IsInteractive()) {
    // A hidden Word 2000 is unreliable: the user may let it show.
    auto question = framework::NewMessage(info().module, com::S_OK);
    question->Format(kMsgHiddenWord2000, {});
    if (ShowMessage(question->GetText(), ui::MB_ICONQUESTION | ui::MB_YESNO) == ui::IDYES) {
      hide = false;
      properties().SetBool(u"HideApplication", false);
    }
  }

  office::word::Application word;
  word.version = version;
  word.visible = !hide;
  std::u16string destination;
  properties().GetString(u"Destination", &destination);
  const std::u16string folder =
      destination_given_ ? fs::FolderPart(destination) : office::word::Application::UserTemplatesFolder();
  office::word::Document* document = nullptr;
  if (com::HRESULT hr = AddDocument(word, folder, &document); com::Failed(hr)) {
    word.Quit();
    return hr;
  }

  office::vba::VbProject* project = nullptr;
  if (!document->VBProject(&project).ok()) {
    return ReportVbaAccessDenied(framework::kWordVbaAccessMessages, office_2007, [&] { word.Quit(); });
  }
  if (office::Status added = office::vba::AddRendererModules(*project, info().module.module, Modules());
      !added.ok()) {
    office::vba::RemoveRendererModules(*project, Modules());
    word.Quit();
    return FailWithError(EngineFailure(added), kMsgWordUnavailable, {});
  }
  std::u16string settings;
  if (com::HRESULT hr = properties().GetXml(&settings); com::Failed(hr)) {
    word.Quit();
    return hr;
  }
  office::Status ran;
  {
    const office::vba::NativeMacroRegistration renderer(u"WordRenderer", WordRendererObject());
    // The macro gets this object to call back; it lives longer than the run.
    const std::shared_ptr<com::IDispatch> self(Dispatch(), [](com::IDispatch*) {});
    ran = word.Run(u"MWordExport.WordExport", {tables_xml, com::Variant::Str(std::move(settings)),
                                               com::Variant::Dispatch(self)});
  }
  // Word runs in this process: the macro has finished when Run returns, so
  // there is nothing to wait for before the modules go or Word quits.
  office::vba::RemoveRendererModules(*project, Modules());
  if (!ran.ok()) {
    word.Quit();
    if (interrupt::StopRequested()) return com::E_ABORT;
    // A document the renderer could not finish is never saved over the
    // destination: what the user had stays.
    return framework::ReportRendererFailure(
        *this, {ran.code(), com::Widen(ran.message()), com::Widen(ran.source())}, kMsgUnexpectedError);
  }

  if (office::Status saved = document->SaveAs(destination); !saved.ok()) {
    word.Quit();
    // The save's own failure, as Word's save-as reports it.
    framework::ReportError(info().module, com::Widen(saved.message()));
    return saved.code();
  }
  word.Quit();
  // Opened once the export's files are in place.
  if (launch) fs::LaunchAssociated(destination);
  if (result) *result = com::Variant();
  return com::S_OK;
}

}  // namespace tabulyx::deliverables
