// The pieces that recur on the pages and dialogs of several deliverables,
// with the captions they share: the save-to-file group, the advanced
// button, and the label and chart choices of the advanced dialogs.
#pragma once
#include <cstdint>
#include <string>

#include "framework/pages/check_part.h"
#include "framework/pages/property_page.h"

namespace tabulyx::framework::pages {

// The save-to-file group bound to Destination: check box, path box and a
// browse button opening a save dialog.
struct DestinationIds {
  int check;
  int edit;
  int browse;
};
void AddDestination(Form& form, const DestinationIds& ids, std::uint32_t filter_id,
                    std::u16string default_extension = {});

// A document template group (check box, path box, browse button opening an
// open dialog) bound to TemplateFileName.
struct TemplateFileOptions {
  DestinationIds ids;
  std::u16string check_caption;
  std::u16string browse_caption;
  std::uint32_t filter_id;
  std::u16string default_extension;
};
void AddTemplateFile(Form& form, const TemplateFileOptions& options);

// Check boxes, one a row, in order.
void AddChecks(Form& form, std::initializer_list<CheckOptions> checks);

// The "高级(&D)..." button that opens the advanced dialog.
void AddAdvancedButton(Form& form, int id, DialogFactory factory);

// What every page ends with: the save-to-file group and the advanced button.
struct PageEnd {
  DestinationIds destination;
  std::uint32_t filter_id;
  std::u16string default_extension;
  int advanced_id;
  DialogFactory advanced;
};
void AddPageEnd(Form& form, PageEnd end);

// An advanced dialog that opens with its display group and the variables
// and categories combo boxes.
std::unique_ptr<Dialog> NewAdvancedDialog(const PageContext& context, int dialog_id, std::u16string caption,
                                          int variables_id, int categories_id);

// The variables and categories combo boxes (UseVariableLabels, UseElementLabels).
void AddLabelChoices(Form& form, int variables_id, int categories_id);

// The chart series, structure and cell item combo boxes.
struct ChartChoiceIds {
  int series;
  int category_elements;
  int special_elements;
  int based_on;
};
// `unmatched_selects_first`: a stored name matching no entry shows the first.
void AddChartChoices(Form& form, const ChartChoiceIds& ids, bool unmatched_selects_first = false);

// Check box captions several dialogs share.
inline constexpr char16_t kSaveToFile[] = u"保存到文件(&V)";
inline constexpr char16_t kBrowse[] = u"浏览(&B)...";
inline constexpr char16_t kHeadersAndFooters[] = u"页眉和页脚(&H)";
inline constexpr char16_t kBorders[] = u"边框(&B)";
inline constexpr char16_t kVariableImages[] = u"变量和类别图像(&O)";
inline constexpr char16_t kSeriesBase[] = u"显示序列基(&R)";
inline constexpr char16_t kLastCategoryBase[] = u"显示最后一个序列类别的基数(&G)";
inline constexpr char16_t kColPropResults[] = u"显示列统计信息结果(&L)";
inline constexpr char16_t kPercentageAxes[] = u"使用 0 至 100% 之间的比例表示图表百分比(&U)";
inline constexpr char16_t kWrapLabelText[] = u"描述文本自动换行(&W)";
inline constexpr char16_t kInclude[] = u"包括(&I):";
inline constexpr char16_t kDefaultChartType[] = u"缺省图表类型(&C):";

// Group captions of the advanced dialogs.
inline constexpr char16_t kDisplayGroup[] = u"显示";
inline constexpr char16_t kChartGroup[] = u"图表选项";
inline constexpr char16_t kPageGroup[] = u"页面选项";

}  // namespace tabulyx::framework::pages
