// The object map entry of an exporter's Export class: created as an export
// object behind IExport, registered with its registry script and as safe
// for scripting and initialising.
#pragma once
#include <functional>
#include <memory>

#include "framework/export/deliverable_info.h"
#include "framework/export/export_object.h"
#include "framework/registration/com_module.h"

namespace tabulyx::framework {

ClassEntry ExportClassEntry(const DeliverableInfo& info, std::function<std::unique_ptr<CExport>()> create);

}  // namespace tabulyx::framework
