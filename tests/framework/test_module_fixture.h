// A small module with its own settings and strings, registered for the
// framework tests so they do not depend on any deliverable's data.
#pragma once
#include "framework/export/deliverable_info.h"

namespace tabulyx::testing {

// The fixture module "framework_test": properties resource 7, string table
// with the store's messages 2000-2007, 2011 as the invalid-XML message, the
// destination messages of the text export, and the Word messages of denied
// VBA project access (2028, 2032, 2048, 2051).
const framework::DeliverableInfo& TestModuleInfo();

}  // namespace tabulyx::testing
