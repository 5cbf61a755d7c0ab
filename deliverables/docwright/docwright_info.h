// Docwright: the deliverable's identity, resources and message numbers.
#pragma once
#include "framework/export/deliverable_info.h"

namespace tabulyx::deliverables {

// The description of Docwright; registers its resources on first use.
const framework::DeliverableInfo& DocwrightInfo();

}  // namespace tabulyx::deliverables
