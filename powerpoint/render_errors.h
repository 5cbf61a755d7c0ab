// The errors of the PowerPoint renderer: macro errors of "CTableRender".
#pragma once
#include <string_view>

#include "platform/office/office_status.h"

namespace tabulyx::powerpoint {

// Raises the render error of "CTableRender.<routine>" with `text`.
[[noreturn]] void RaiseRenderError(std::u16string_view routine, std::u16string_view text);

// An engine call the step cannot do without: its failure raises the render
// error of "CTableRender.<routine>" with the engine's reason.
void Require(const office::Status& status, std::u16string_view routine);

}  // namespace tabulyx::powerpoint
