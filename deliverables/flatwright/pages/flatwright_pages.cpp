// The text export's page: launch the viewer, save to a file, advanced
// settings (labels, headers and footers, the two delimiters).
#include "deliverables/flatwright/pages/flatwright_pages.h"

#include "deliverables/flatwright/pages/delimiter_pickers.h"
#include "framework/pages/check_part.h"
#include "framework/pages/standard_parts.h"

namespace tabulyx::deliverables {

using namespace framework::pages;

namespace {
constexpr int kDelimitersGroup = kOwnGroup;
}  // namespace

std::unique_ptr<PropertyPage> MakeFlatwrightPage(const PageContext& context) {
  auto page = std::make_unique<PropertyPage>(context, 104);
  page->Add<CheckPart>(CheckOptions{205, u"LaunchApplication"});
  AddPageEnd(*page, {{204, 202, 203}, 109, u"", 214, MakeFlatwrightAdvancedDialog});
  return page;
}

std::unique_ptr<Dialog> MakeFlatwrightAdvancedDialog(const PageContext& context) {
  auto dialog = NewAdvancedDialog(context, 105, 203, 208);
  dialog->Add<CheckPart>(CheckOptions{206, u"DisplayAnnotations"});
  dialog->BeginGroup(kDelimitersGroup);
  dialog->Add<DelimiterPickers>();
  dialog->AddButtons();
  return dialog;
}

}  // namespace tabulyx::deliverables
