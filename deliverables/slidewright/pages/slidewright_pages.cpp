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

std::unique_ptr<PropertyPage> MakeSlidewrightPage(const PageContext& context) {
  auto page = std::make_unique<PropertyPage>(context, 104);
  page->Add<ChoicePart>(ChoiceOptions{220, kInclude, u"DisplayOption", DisplayOptions()});
  page->Add<ChartTypePart>(ChartTypeOptions{217, kDefaultChartType, 211, u"浏览(&W)...", 103});
  AddChecks(*page, {{207, u"导出过程中隐藏 PowerPoint(&H)", u"HideApplication"},
                    {206, u"导出后启动 PowerPoint(&L)", u"LaunchApplication"}});
  AddTemplateFile(*page, {{208, 204, 205}, u"应用 PowerPoint 模板(&P)", u"浏览(&R)...", 102,
                          context.office_2007 ? u"potx" : u"pot"});
  // The export writes .pptx with Office 2007 and later: a name typed in the
  // dialog gets the extension of the file that will be written.
  AddPageEnd(*page, {{210, 201, 202}, 101, context.office_2007 ? u"pptx" : u"ppt",
                     218, MakeSlidewrightAdvancedDialog});
  return page;
}

std::unique_ptr<Dialog> MakeSlidewrightAdvancedDialog(const PageContext& context) {
  auto dialog = NewAdvancedDialog(context, 105, u"高级 PowerPoint 导出属性", 208, 217);
  AddChecks(*dialog, {{219, u"标题幻灯片(&I)", u"DisplayTitleSlide"},
                      {213, u"页眉(&H)", u"DisplayHeaders"},
                      {212, u"页脚(&F)", u"DisplayFooters"}});
  dialog->BeginGroup(u"表格", 0);
  AddChecks(*dialog, {{232, kBorders, u"DisplayBorders"},
                      {215, u"自适应列宽(&A)", u"AutoFitColumnWidths"},
                      {210, kWrapLabelText, u"WrapLabelText"}});
  dialog->BeginGroup(kChartGroup, 1);
  AddChartChoices(*dialog, {209, 228, 226, 246}, true);
  AddChecks(*dialog, {{211, kSeriesBase, u"DisplaySeriesBase"},
                      {220, u"显示最后一个序列类别的基数数(&G)", u"DisplayLastCategoryBase"},
                      {214, kColPropResults, u"ChartColPropResults"},
                      {216, kPercentageAxes, u"FormatPercentageAxes"}});
  dialog->AddButtons();
  return dialog;
}

}  // namespace tabulyx::deliverables
