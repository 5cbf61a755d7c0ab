// The HTML export's page: what to include, the chart type, the
// presentation style, the layout, launching the browser, the destination;
// and the advanced dialog with the display, chart and page settings.
#include "deliverables/webwright/pages/webwright_pages.h"

#include "deliverables/webwright/pages/presentation_style_part.h"
#include "framework/pages/check_part.h"
#include "framework/pages/choice_part.h"
#include "framework/pages/standard_parts.h"
#include "framework/pages/vocabulary.h"

namespace tabulyx::deliverables {

using namespace framework::pages;

std::unique_ptr<PropertyPage> MakeWebwrightPage(const PageContext& context) {
  auto page = std::make_unique<PropertyPage>(context, 106);
  page->Add<ChoicePart>(ChoiceOptions{220, u"DisplayOption", DisplayOptions()});
  page->Add<ChoicePart>(ChoiceOptions{229, u"ChartType", ChartTypes()});
  page->Add<PresentationStylePart>();
  page->Add<ChoicePart>(ChoiceOptions{
      208, u"LayoutStyle",
      {{406, u"Single Document"}, {407, u"Table of Contents"}, {408, u"Frame Table of Contents"}}});
  // String 407 doubles as the contents heading ("Contents:"); as a list
  // entry it goes without the colon.
  std::u16string& contents = page->Find(208)->items[1];
  if (!contents.empty() && contents.back() == u':') contents.pop_back();
  page->Add<CheckPart>(CheckOptions{214, u"LaunchApplication"});
  AddPageEnd(*page, {{209, 201, 202}, 101, u"", 219, MakeWebwrightAdvancedDialog});
  return page;
}

std::unique_ptr<Dialog> MakeWebwrightAdvancedDialog(const PageContext& context) {
  auto dialog = NewAdvancedDialog(context, 2026, 207, 216);
  AddChecks(*dialog, {{215, u"DisplayTitle"},
                      {212, u"DisplayLogo"},
                      {213, u"DisplayAnnotations"},
                      {222, u"UseStyles"},
                      {224, u"HorizontalSideAxis"}});
  dialog->BeginGroup(kPageGroup, 0);
  AddChecks(*dialog, {{221, u"EmbedCss"},
                      {223, u"UseFormattedLabels"},
                      {211, u"PrintingPageBreak"}});
  dialog->BeginGroup(kChartGroup, 1);
  AddChartChoices(*dialog, {225, 241, 239, 246});
  AddChecks(*dialog, {{226, u"DisplaySeriesBase"},
                      {227, u"DisplayLastCategoryBase"},
                      {228, u"FormatPercentageAxes"}});
  dialog->AddButtons();
  return dialog;
}

}  // namespace tabulyx::deliverables
