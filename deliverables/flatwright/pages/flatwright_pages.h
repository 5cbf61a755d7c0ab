// Flatwright's property page (dialog 104) and advanced dialog (105).
#pragma once
#include <memory>

#include "framework/pages/dialog.h"
#include "framework/pages/property_page.h"

namespace tabulyx::deliverables {

std::unique_ptr<framework::pages::PropertyPage> MakeFlatwrightPage(const framework::pages::PageContext& context);
std::unique_ptr<framework::pages::Dialog> MakeFlatwrightAdvancedDialog(const framework::pages::PageContext& context);

}  // namespace tabulyx::deliverables
