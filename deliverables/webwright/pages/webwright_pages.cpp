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
  page->Add<ChoicePart>(ChoiceOptions{220, kInclude, u"DisplayOption", DisplayOptions()});
  page->Add<ChoicePart>(ChoiceOptions{229, kDefaultChartType, u"ChartType", ChartTypes()});
  page->Add<PresentationStylePart>();
  page->Add<ChoicePart>(ChoiceOptions{
      208, u"HTML 布局(&H):", u"LayoutStyle",
      {{406, u"Single Document"}, {407, u"Table of Contents"}, {408, u"Frame Table of Contents"}}});
  // String 407 doubles as the contents heading "目录:"; as a list entry it
  // goes without the colon.
  std::u16string& contents = page->Find(208)->items[1];
  if (!contents.empty() && contents.back() == u':') contents.pop_back();
  page->Add<CheckPart>(CheckOptions{214, u"导出后启动浏览器(&L)", u"LaunchApplication"});
  AddPageEnd(*page, {{209, 201, 202}, 101, u"", 219, MakeWebwrightAdvancedDialog});
  return page;
}

std::unique_ptr<Dialog> MakeWebwrightAdvancedDialog(const PageContext& context) {
  auto dialog = NewAdvancedDialog(context, 2026, u"高级 HTML 导出属性", 207, 216);
  AddChecks(*dialog, {{215, u"标题(&I)", u"DisplayTitle"},
                      {212, u"徽标(&G)", u"DisplayLogo"},
                      {213, kHeadersAndFooters, u"DisplayAnnotations"},
                      {222, kVariableImages, u"UseStyles"},
                      {224, u"侧标题中的水平变量文本(&X)", u"HorizontalSideAxis"}});
  dialog->BeginGroup(kPageGroup, 0);
  AddChecks(*dialog, {{221, u"嵌入的样式表(&B)", u"EmbedCss"},
                      {223, u"使用格式化标签(&U)", u"UseFormattedLabels"},
                      {211, u"插入打印分页符(&K)", u"PrintingPageBreak"}});
  dialog->BeginGroup(kChartGroup, 1);
  AddChartChoices(*dialog, {225, 241, 239, 246});
  AddChecks(*dialog, {{226, kSeriesBase, u"DisplaySeriesBase"},
                      {227, kLastCategoryBase, u"DisplayLastCategoryBase"},
                      {228, kPercentageAxes, u"FormatPercentageAxes"}});
  dialog->AddButtons();
  return dialog;
}

}  // namespace tabulyx::deliverables
