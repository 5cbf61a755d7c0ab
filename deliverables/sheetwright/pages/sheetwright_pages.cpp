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

std::unique_ptr<PropertyPage> MakeSheetwrightPage(const PageContext& context) {
  auto page = std::make_unique<PropertyPage>(context, 104);
  page->Add<CheckPart>(CheckSpec{209, u"显示图表(&C)", u"DisplayCharts"});
  page->Add<ChartTypePart>(ChartTypeSpec{205, u"缺省图表类型:", 249, u"浏览(&R)...", 102, 209});
  page->Add<CheckPart>(CheckSpec{215, u"导出过程中隐藏 Excel(&H)", u"HideApplication"});
  page->Add<CheckPart>(CheckSpec{207, u"导出后启动 Excel(&L)", u"LaunchApplication"});
  AddDestination(*page, {210, 202, 203}, 101);
  AddAdvancedButton(*page, 219, MakeSheetwrightAdvancedDialog);
  return page;
}

std::unique_ptr<Dialog> MakeSheetwrightAdvancedDialog(const PageContext& context) {
  auto dialog = std::make_unique<Dialog>(context, 109, u"高级 Excel 导出属性");
  dialog->BeginGroup(kDisplayGroup, 0);
  AddLabelChoices(*dialog, 208, 216);
  dialog->Add<CheckPart>(CheckSpec{213, kBorders, u"DisplayBorders"});
  // Formatting of headers and footers means nothing without them.
  dialog->Add<CheckPart>(CheckSpec{214, kHeadersAndFooters, u"DisplayAnnotations", false, {221}});
  dialog->Add<CheckPart>(CheckSpec{221, u"页眉和页脚的格式设置(&F)", u"UseFormattedAnnotations"});
  dialog->Add<CheckPart>(CheckSpec{222, u"基值(&A)", u"HideBaseElements", true});
  dialog->BeginGroup(u"工作簿", 0);
  dialog->Add<CheckPart>(CheckSpec{212, u"使用 Excel 样式(&X)", u"UseExcelStyles"});
  dialog->Add<CheckPart>(CheckSpec{248, u"自适应列宽(&O)", u"AutoFitColumnWidths"});
  dialog->Add<ChoicePart>(ChoiceSpec{.id = 206,
                                     .label = u"打印(&P):",
                                     .property = u"PrintingOption",
                                     .vocabulary = {{301, u"Repeat Axes"}, {302, u"Fit to page"}, {303, u"None"}},
                                     .unmatched_selects_first = true});
  dialog->Add<CheckPart>(CheckSpec{220, u"使用第一个单元格项显示列统计信息(&I)", u"MergeColPropResults"});
  dialog->Add<CheckPart>(CheckSpec{211, u"为每个单元格项创建单独的表(&M)", u"SplitCells"});
  dialog->Add<CheckPart>(CheckSpec{210, kWrapLabelText, u"WrapLabelText"});
  dialog->BeginGroup(kChartGroup, 1);
  AddChartChoices(*dialog, {223, 241, 235, 246}, true);
  dialog->Add<CheckPart>(CheckSpec{224, kSeriesBase, u"DisplaySeriesBase"});
  dialog->Add<CheckPart>(CheckSpec{226, kLastCategoryBase, u"DisplayLastCategoryBase"});
  dialog->Add<CheckPart>(CheckSpec{225, kColPropResults, u"ChartColPropResults"});
  dialog->Add<CheckPart>(CheckSpec{228, kPercentageAxes, u"FormatPercentageAxes"});
  dialog->AddButtons();
  return dialog;
}

}  // namespace tabulyx::deliverables
