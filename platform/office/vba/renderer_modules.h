// The renderer's macro modules put into a new document's VBA project before
// the entry macro runs, and taken out again before the document is saved
// (the Office exporters' host side of the macro renderers).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/vba/vb_project.h"

namespace tabulyx::office::vba {

// One module: the deliverable's text resource holding its code, and the
// component it becomes.
struct RendererModule {
  const char* resource_type;  // "SCRIPT" (Excel, PowerPoint) or "WORDMACRO" (Word)
  std::uint32_t resource_id;
  std::u16string component_name;
  ComponentKind kind;
};

// Adds the modules in list order: a component of the module's kind, named,
// its code module emptied of what the application put there (such as
// "Option Explicit") and filled with the resource text of `resource_module`
// (the deliverable's resources). The first failure stops the adding: a
// missing resource or a name the project refuses; the component that failed
// is taken out again, the ones added before it stay for the caller's
// RemoveRendererModules.
Status AddRendererModules(VbProject& project, std::string_view resource_module,
                          std::span<const RendererModule> modules);

// Removes the components named by `modules`; a name not in the project is
// skipped. Never fails.
void RemoveRendererModules(VbProject& project, std::span<const RendererModule> modules);

}  // namespace tabulyx::office::vba
