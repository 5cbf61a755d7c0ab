/*
 * Prefixes each routine with "CTableRender." and raises the result as a macro error. Require turns
 * a failed office::Status into such an error carrying the status message.
 */
#include "powerpoint/render_errors.h"

#include <string>

#include "platform/com/bstr.h"
#include "tables_xml/render_error.h"

namespace tabulyx::powerpoint {

void RaiseRenderError(std::u16string_view routine, std::u16string_view text) {
  tables_xml::RaiseMacroError(u"CTableRender." + std::u16string(routine), text);
}

void Require(const office::Status& status, std::u16string_view routine) {
  if (!status.ok()) RaiseRenderError(routine, com::Widen(status.message()));
}

}  // namespace tabulyx::powerpoint
