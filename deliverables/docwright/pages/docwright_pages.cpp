// The Word export's page: what to include, the chart type or template,
// hiding and launching Word, the Word template, the destination; and the
// advanced dialog with the display, chart and page settings.
#include "deliverables/docwright/pages/docwright_pages.h"

#include "framework/pages/chart_type_part.h"
#include "framework/pages/check_part.h"
#include "framework/pages/choice_part.h"
#include "framework/pages/standard_parts.h"
#include "framework/pages/vocabulary.h"

namespace tabulyx::deliverables {

using namespace framework::pages;

std::unique_ptr<PropertyPage> MakeDocwrightPage(const PageContext& context) {
  auto page = std::make_unique<PropertyPage>(context, 104);
  page->Add<ChoicePart>(ChoiceOptions{202, u"DisplayOption", DisplayOptionsCaptioned(2018, 2017, 2016, 2015)});
  page->Add<ChartTypePart>(ChartTypeOptions{228, 206, 101});
  AddChecks(*page, {{211, u"HideApplication"},
                    {212, u"LaunchApplication"}});
  AddTemplateFile(*page, {{222, 201, 205}, 2031, u""});
  // The export writes .docx with Office 2007 and later: a name typed in the
  // dialog gets the extension of the file that will be written.
  AddPageEnd(*page, {{208, 203, 204}, 2029, context.office_2007 ? u"docx" : u"doc",
                     218, MakeDocwrightAdvancedDialog});
  return page;
}

std::unique_ptr<Dialog> MakeDocwrightAdvancedDialog(const PageContext& context) {
  auto dialog = NewAdvancedDialog(context, 105, 206, 214);
  AddChecks(*dialog, {{219, u"CreateTableOfContents"},
                      {220, u"DisplayBorders"},
                      {213, u"DisplayAnnotations"},
                      {221, u"UseStyles"}});
  dialog->BeginGroup(kPageGroup, 0);
  AddChecks(*dialog, {{217, u"RepeatTopAxis"},
                      {210, u"PrintingPageBreak"}});
  dialog->BeginGroup(kChartGroup, 1);
  AddChartChoices(*dialog, {223, 229, 239, 246});
  AddChecks(*dialog, {{225, u"DisplaySeriesBase"},
                      {231, u"DisplayLastCategoryBase"},
                      {226, u"ChartColPropResults"},
                      {227, u"FormatPercentageAxes"}});
  dialog->AddButtons();
  return dialog;
}

}  // namespace tabulyx::deliverables
