// Which of a table's cell items the charts show, take their bases from and
// take column-proportion letters from.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "excel/excel_settings.h"
#include "excel/table_renderer.h"
#include "platform/xml/dom.h"

namespace tabulyx::excel {

struct ChartCellItems {
  int chart = 0;             // index of the charted cell item
  std::u16string type;       // its Type
  std::int32_t decimals = -1;  // its Decimals; -1: none
  std::optional<int> base;     // "Count", else "UnweightedCounts", when base texts are asked for
  std::optional<int> col_prop;  // "ColPropResults", when column proportions are charted
};

// The charted item is the first of the table's ChartCellItem property, the
// export's ChartCellItem and "Count" that the table's cell items have (types
// compared without regard to case), else the first cell item.
ChartCellItems ChooseChartCellItems(xml::Node table, const ExcelSettings& settings,
                                    const std::vector<CellItemInfo>& items);

}  // namespace tabulyx::excel
