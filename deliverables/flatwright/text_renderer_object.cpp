// Binds the script's calls to the C++ text renderer.
#include "deliverables/flatwright/text_renderer_object.h"

#include "platform/fs/files.h"
#include "platform/script/script_error.h"
#include "text/text_renderer.h"

namespace tabulyx::deliverables {
namespace {

// The texts arrive as variants; anything but a string is a type error of
// the script, as VBScript reports it.
const std::u16string& TextArgument(const std::vector<com::Variant*>& args, size_t i) {
  // The count is checked on each call, before any type check, so a wrong count gets its own error.
  if (args.size() != 2)
    throw script::ScriptError(com::MakeHresult(0x800A01C2), u"Microsoft VBScript runtime error",
                              u"Wrong number of arguments or invalid property assignment: 'TextRenderer.Export'");
  // Only a string passes; any other variant type raises the type mismatch error.
  if (args[i]->type() != com::VT_BSTR)
    throw script::ScriptError(com::MakeHresult(0x800A000D), u"Microsoft VBScript runtime error",
                              u"Type mismatch: 'TextRenderer.Export'");
  return args[i]->str();
}

// The lambda holds owner by reference, so the export object must outlive the engine that keeps
// this method; debug is the only difference between the two methods.
script::NativeMethod RenderMethod(framework::CExport& owner, bool debug) {
  return [&owner, debug](std::vector<com::Variant*>& args) {
    text::TextRendererServices services;
    // Messages appear only when the export runs interactively; otherwise they are dropped.
    services.show_message = [&owner](const std::u16string& message) {
      if (owner.IsInteractive()) owner.ShowMessage(message, ui::MB_OK | ui::MB_ICONINFORMATION);
    };
    services.launch = [](const std::u16string& path) { return fs::LaunchAssociated(path); };
    // Argument 0 is the Tables XML and argument 1 the settings text; the method always returns an
    // empty variant.
    text::RenderText(TextArgument(args, 0), TextArgument(args, 1), debug, services);
    return com::Variant();
  };
}

}  // namespace

void InstallTextRenderer(script::ScriptEngine& engine, framework::CExport& owner) {
  // One new object per engine, with the two methods registered under the names the script calls.
  auto renderer = std::make_shared<script::NativeObject>();
  renderer->AddMethod(u"Export", RenderMethod(owner, false));
  renderer->AddMethod(u"ExportDebug", RenderMethod(owner, true));
  engine.AddNativeObject(u"TextRenderer", std::move(renderer));
}

}  // namespace tabulyx::deliverables
