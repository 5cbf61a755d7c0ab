// The value lists of the combo boxes: each entry a caption from the
// deliverable's string table and the name stored in the properties store.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::framework::pages {

struct Choice {
  std::uint32_t caption_id;
  std::u16string name;  // the stored value; empty for lists stored as booleans
};
using Vocabulary = std::vector<Choice>;

// The position of `name` in the list, compared without regard to case; -1
// when none matches.
int FindName(const Vocabulary& vocabulary, std::u16string_view name);

// Label choices ("描述", "名称"): the first stores true.
const Vocabulary& LabelChoices();
// Chart series ("作为行", "作为列"): the first stores true.
const Vocabulary& SeriesChoices();
// Display options under captions 301 to 304.
const Vocabulary& DisplayOptions();
// The same under the given four caption ids (Docwright keeps them elsewhere).
Vocabulary DisplayOptionsCaptioned(std::uint32_t table_only, std::uint32_t table_and_chart,
                                   std::uint32_t chart_and_table, std::uint32_t chart_only);
// Chart structures, captions 330 to 333.
const Vocabulary& ChartStructures();
// Cell items charted, captions 350 to 367.
const Vocabulary& CellItems();
// The seventeen chart types, captions 600 to 633.
const Vocabulary& ChartTypes();

// Chart structure names a stored boolean stands for.
inline constexpr std::u16string_view kNoChart = u"No chart";
inline constexpr std::u16string_view kPerElement = u"Per element";
inline constexpr std::u16string_view kPerVariable = u"Per variable";

}  // namespace tabulyx::framework::pages
