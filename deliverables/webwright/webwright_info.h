// Webwright: the deliverable's identity, resources and message numbers.
#pragma once
#include "framework/export/deliverable_info.h"

namespace tabulyx::deliverables {

// The description of Webwright; registers its resources on first use.
const framework::DeliverableInfo& WebwrightInfo();

// How the Renderer class reports its errors: its class and IRenderer, with
// the module's strings. The HTML export reports the failures of its render
// so too.
const framework::MessageModule& WebwrightRendererMessages();

}  // namespace tabulyx::deliverables
