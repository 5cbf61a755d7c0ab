// The Word renderer as the document's entry macro reaches it: the native
// object "WordRenderer" whose WordExport method renders the report into
// the running Word's active document.
#pragma once
#include <memory>

#include "platform/script/native_object.h"

namespace tabulyx::deliverables {

// The object offered to the macros under the name "WordRenderer":
// WordExport(Tables XML, Properties XML, export object or nothing). Raises
// the renderer's error (script::ScriptError) when the report cannot be
// rendered.
std::shared_ptr<const script::NativeObject> WordRendererObject();

}  // namespace tabulyx::deliverables
