// The Excel export's page: charts and their type or template, hiding and
// launching Excel, the destination; and the advanced dialog with the
// display, chart and workbook settings.
#include "deliverables/sheetwright/pages/sheetwright_pages.h"

#include "framework/pages/chart_type_part.h"
#include "framework/pages/check_part.h"
#include "framework/pages/choice_part.h"
#include "framework/pages/standard_parts.h"

namespace tabulyx::deliverables {

using namespace framework::pages;

namespace {
// The workbook settings use the dialog's own group, and the chart settings use kChartGroup below.
constexpr int kWorkbookGroup = kOwnGroup;
}  // namespace

// Page from dialog resource 104: the charts check, the chart type part, the hide and launch
// checks, then the standard page end with the advanced dialog factory.
std::unique_ptr<PropertyPage> MakeSheetwrightPage(const PageContext& context) {
  auto page = std::make_unique<PropertyPage>(context, 104);
  page->Add<CheckPart>(CheckOptions{209, u"DisplayCharts"});
  page->Add<ChartTypePart>(ChartTypeOptions{205, 249, 102, 209});
  // Each pair is a control id and the boolean property it edits.
  AddChecks(*page, {{215, u"HideApplication"},
                    {207, u"LaunchApplication"}});
  AddPageEnd(*page, {{210, 202, 203}, 101, u"", 219, MakeSheetwrightAdvancedDialog});
  return page;
}

std::unique_ptr<Dialog> MakeSheetwrightAdvancedDialog(const PageContext& context) {
  auto dialog = NewAdvancedDialog(context, 109, 208, 216);
  // Formatting of headers and footers means nothing without them.
  AddChecks(*dialog, {{213, u"DisplayBorders"},
                      {214, u"DisplayAnnotations", false, {221}},
                      {221, u"UseFormattedAnnotations"},
                      {222, u"HideBaseElements", true}});
  dialog->BeginGroup(kWorkbookGroup, 0);
  AddChecks(*dialog, {{212, u"UseExcelStyles"},
                      {248, u"AutoFitColumnWidths"}});
  // A stored PrintingOption matching none of the three words selects the first, Repeat Axes;
  // ValidateSettings in the export resets such a value the same way.
  dialog->Add<ChoicePart>(ChoiceOptions{.id = 206,
                                     .property = u"PrintingOption",
                                     .vocabulary = {{301, u"Repeat Axes"}, {302, u"Fit to page"}, {303, u"None"}},
                                     .unmatched_selects_first = true});
  AddChecks(*dialog, {{220, u"MergeColPropResults"},
                      {211, u"SplitCells"},
                      {210, u"WrapLabelText"}});
  dialog->BeginGroup(kChartGroup, 1);
  AddChartChoices(*dialog, {223, 241, 235, 246}, true);
  AddChecks(*dialog, {{224, u"DisplaySeriesBase"},
                      {226, u"DisplayLastCategoryBase"},
                      {225, u"ChartColPropResults"},
                      {228, u"FormatPercentageAxes"}});
  // The buttons are added last, after both groups.
  dialog->AddButtons();
  return dialog;
}

}  // namespace tabulyx::deliverables
