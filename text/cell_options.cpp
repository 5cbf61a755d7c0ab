// What each leaf position of an axis holds: shown or not, with or without cell values.
#include "text/cell_options.h"

namespace tabulyx::text {

CellOption OptionFor(bool shown, bool has_values) {
  if (shown) return has_values ? CellOption::kNormal : CellOption::kNoValue;
  return has_values ? CellOption::kDoNotShow : CellOption::kNoValueDoNotShow;
}

void CellOptions::Record(CellOption option, std::uint64_t count) {
  positions_.insert(positions_.end(), count, option);
}

}  // namespace tabulyx::text
