// The PowerPoint export's page: what to include, the chart type or
// template, hiding and launching PowerPoint, the design template, the
// destination; and the advanced dialog with the display, chart and table
// settings.
#include "deliverables/slidewright/pages/slidewright_pages.h"

#include "framework/pages/chart_type_part.h"
#include "framework/pages/check_part.h"
#include "framework/pages/choice_part.h"
#include "framework/pages/standard_parts.h"
#include "framework/pages/vocabulary.h"

namespace tabulyx::deliverables {

using namespace framework::pages;

namespace {
constexpr int kTableGroup = kOwnGroup;
}  // namespace

std::unique_ptr<PropertyPage> MakeSlidewrightPage(const PageContext& context) {
  auto page = std::make_unique<PropertyPage>(context, 104);
  page->Add<ChoicePart>(ChoiceOptions{220, u"DisplayOption", DisplayOptions()});
  page->Add<ChartTypePart>(ChartTypeOptions{217, 211, 103});
  AddChecks(*page, {{207, u"HideApplication"},
                    {206, u"LaunchApplication"}});
  AddTemplateFile(*page, {{208, 204, 205}, 102,
                          context.office_2007 ? u"potx" : u"pot"});
  // The export writes .pptx with Office 2007 and later: a name typed in the
  // dialog gets the extension of the file that will be written.
  AddPageEnd(*page, {{210, 201, 202}, 101, context.office_2007 ? u"pptx" : u"ppt",
                     218, MakeSlidewrightAdvancedDialog});
  return page;
}

std::unique_ptr<Dialog> MakeSlidewrightAdvancedDialog(const PageContext& context) {
  auto dialog = NewAdvancedDialog(context, 105, 208, 217);
  AddChecks(*dialog, {{219, u"DisplayTitleSlide"},
                      {213, u"DisplayHeaders"},
                      {212, u"DisplayFooters"}});
  dialog->BeginGroup(kTableGroup, 0);
  AddChecks(*dialog, {{232, u"DisplayBorders"},
                      {215, u"AutoFitColumnWidths"},
                      {210, u"WrapLabelText"}});
  dialog->BeginGroup(kChartGroup, 1);
  AddChartChoices(*dialog, {209, 228, 226, 246}, true);
  AddChecks(*dialog, {{211, u"DisplaySeriesBase"},
                      {220, u"DisplayLastCategoryBase"},
                      {214, u"ChartColPropResults"},
                      {216, u"FormatPercentageAxes"}});
  dialog->AddButtons();
  return dialog;
}

}  // namespace tabulyx::deliverables
