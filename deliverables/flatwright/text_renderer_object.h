// The "TextRenderer" object that the text export's script calls: it runs the
// text renderer with the services of the export object.
#pragma once
#include "framework/export/export_object.h"
#include "platform/script/script_engine.h"

namespace tabulyx::deliverables {

// Adds "TextRenderer" (methods Export and ExportDebug, each taking the
// Tables XML and the settings text) to a new script engine.
void InstallTextRenderer(script::ScriptEngine& engine, framework::CExport& owner);

}  // namespace tabulyx::deliverables
