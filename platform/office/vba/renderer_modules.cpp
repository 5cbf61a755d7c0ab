/*
 * Puts a renderer's macro modules into a VBA project and takes them out again. AddRendererModules
 * asks the project for a new component of each module's kind and hands it to FillComponent, which
 * names it, loads its text resource and replaces the code module's contents with that text.
 * RemoveRendererModules finds the components again by those same names.
 */
#include "platform/office/vba/renderer_modules.h"

#include "platform/com/bstr.h"
#include "platform/resources/resource_table.h"

namespace tabulyx::office::vba {
namespace {

Status FillComponent(VbComponent& component, std::string_view resource_module, const RendererModule& module) {
  TABULYX_RETURN_IF_FAILED(component.SetName(module.component_name));
  auto text = res::LoadTextResource(resource_module, module.resource_type, module.resource_id);
  if (!text)
    return Status::Failure(com::HresultFromWin32(1814),  // ERROR_RESOURCE_NAME_NOT_FOUND
                           "The macro text " + std::string(module.resource_type) + " " +
                               std::to_string(module.resource_id) + " of " + std::string(resource_module) +
                               " for module " + com::Narrow(module.component_name) + " is missing");
  CodeModule& code = component.GetCodeModule();
  // AddComponent may already have written "Option Explicit" into the new code module, so clearing
  // it first keeps the resource text from landing after that line.
  if (int lines = code.CountOfLines(); lines > 0) TABULYX_RETURN_IF_FAILED(code.DeleteLines(1, lines));
  code.AddFromString(*text);
  return Status();
}

}  // namespace

Status AddRendererModules(VbProject& project, std::string_view resource_module,
                          std::span<const RendererModule> modules) {
  for (const RendererModule& module : modules) {
    VbComponent& component = project.AddComponent(module.kind);
    if (Status status = FillComponent(component, resource_module, module); !status) {
      (void)project.RemoveComponent(component);  // unnamed, it could not be found by name later
      return status;
    }
  }
  return Status();
}

void RemoveRendererModules(VbProject& project, std::span<const RendererModule> modules) {
  for (const RendererModule& module : modules)
    if (const VbComponent* component = project.FindComponent(module.component_name))
      (void)project.RemoveComponent(*component);
}

}  // namespace tabulyx::office::vba
