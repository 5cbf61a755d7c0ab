// Webwright: the deliverable's identity, resources and message numbers.
#pragma once
#include "framework/export/deliverable_info.h"

namespace tabulyx::deliverables {

// The description of Webwright; registers its resources on first use.
const framework::DeliverableInfo& WebwrightInfo();

}  // namespace tabulyx::deliverables
