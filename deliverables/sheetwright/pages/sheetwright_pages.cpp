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
  page->Add<CheckPart>(CheckOptions{209, u"显示图表(&C)", u"DisplayCharts"});
  page->Add<ChartTypePart>(ChartTypeOptions{205, u"缺省图表类型:", 249, u"浏览(&R)...", 102, 209});
  AddChecks(*page, {{215, u"导出过程中隐藏 Excel(&H)", u"HideApplication"},
                    {207, u"导出后启动 Excel(&L)", u"LaunchApplication"}});
  AddPageEnd(*page, {{210, 202, 203}, 101, u"", 219, MakeSheetwrightAdvancedDialog});
  return page;
}

std::unique_ptr<Dialog> MakeSheetwrightAdvancedDialog(const PageContext& context) {
  auto dialog = NewAdvancedDialog(context, 109, u"高级 Excel 导出属性", 208, 216);
  // Formatting of headers and footers means nothing without them.
  AddChecks(*dialog, {{213, kBorders, u"DisplayBorders"},
                      {214, kHeadersAndFooters, u"DisplayAnnotations", false, {221}},
                      {221, u"页眉和页脚的格式设置(&F)", u"UseFormattedAnnotations"},
                      {222, u"基值(&A)", u"HideBaseElements", true}});
  dialog->BeginGroup(u"工作簿", 0);
  AddChecks(*dialog, {{212, u"使用 Excel 样式(&X)", u"UseExcelStyles"},
                      {248, u"自适应列宽(&O)", u"AutoFitColumnWidths"}});
  dialog->Add<ChoicePart>(ChoiceOptions{.id = 206,
                                     .label = u"打印(&P):",
                                     .property = u"PrintingOption",
                                     .vocabulary = {{301, u"Repeat Axes"}, {302, u"Fit to page"}, {303, u"None"}},
                                     .unmatched_selects_first = true});
  AddChecks(*dialog, {{220, u"使用第一个单元格项显示列统计信息(&I)", u"MergeColPropResults"},
                      {211, u"为每个单元格项创建单独的表(&M)", u"SplitCells"},
                      {210, kWrapLabelText, u"WrapLabelText"}});
  dialog->BeginGroup(kChartGroup, 1);
  AddChartChoices(*dialog, {223, 241, 235, 246}, true);
  AddChecks(*dialog, {{224, kSeriesBase, u"DisplaySeriesBase"},
                      {226, kLastCategoryBase, u"DisplayLastCategoryBase"},
                      {225, kColPropResults, u"ChartColPropResults"},
                      {228, kPercentageAxes, u"FormatPercentageAxes"}});
  dialog->AddButtons();
  return dialog;
}

}  // namespace tabulyx::deliverables
