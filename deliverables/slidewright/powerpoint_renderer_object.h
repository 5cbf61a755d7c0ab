// The PowerPoint renderer as the presentation's entry macro reaches it: the
// native object "PowerPointRenderer" whose Export method renders the report
// into the running PowerPoint's active presentation.
#pragma once
#include <memory>

#include "platform/script/native_object.h"

namespace tabulyx::deliverables {

// The object offered to the macros under the name "PowerPointRenderer":
// Export(export object, Tables XML, Properties XML). Raises the renderer's
// error (script::ScriptError) when the report cannot be rendered.
std::shared_ptr<const script::NativeObject> PowerPointRendererObject();

}  // namespace tabulyx::deliverables
