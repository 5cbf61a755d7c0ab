// Webwright's property page (dialog 106) and advanced dialog (2026).
#pragma once
#include <memory>

#include "framework/pages/dialog.h"
#include "framework/pages/property_page.h"

namespace tabulyx::deliverables {

std::unique_ptr<framework::pages::PropertyPage> MakeWebwrightPage(const framework::pages::PageContext& context);
std::unique_ptr<framework::pages::Dialog> MakeWebwrightAdvancedDialog(const framework::pages::PageContext& context);

}  // namespace tabulyx::deliverables
