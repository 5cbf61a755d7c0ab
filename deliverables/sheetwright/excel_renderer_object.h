// The Excel renderer as the workbook's entry macro reaches it: the native
// object "ExcelRenderer" whose Export method renders the report into the
// running Excel's active workbook.
#pragma once
#include <memory>

#include "platform/script/native_object.h"

namespace tabulyx::deliverables {

// The object offered to the macros under the name "ExcelRenderer":
// Export(export object, Tables XML, Properties XML). Raises the renderer's
// error (script::ScriptError) when the report cannot be rendered.
std::shared_ptr<const script::NativeObject> ExcelRendererObject();

}  // namespace tabulyx::deliverables
