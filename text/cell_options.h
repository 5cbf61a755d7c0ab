// What each leaf position of an axis holds: shown or not, with or without cell values.
#pragma once
#include <cstdint>
#include <vector>

namespace tabulyx::text {

enum class CellOption : std::uint8_t {
  kUnset = 0,
  kNormal = 1,            // shown, has cell values
  kDoNotShow = 2,         // hidden, has cell values (they are skipped)
  kNoValue = 3,           // shown, has no cell values
  kNoValueDoNotShow = 4,  // hidden, has no cell values
};

// The option of an element that is `shown` and has values or not.
CellOption OptionFor(bool shown, bool has_values);

// The options of one axis by position. Position 0 stands for a missing axis;
// recorded positions start at 1.
class CellOptions {
 public:
  // Records `option` at the next `count` positions. Never fails.
  void Record(CellOption option, std::uint64_t count = 1);
  // Sets position 0, used when the table has no such axis. Never fails.
  void SetStandIn(CellOption option) { positions_[0] = option; }
  const std::vector<CellOption>& positions() const { return positions_; }

 private:
  std::vector<CellOption> positions_ = std::vector<CellOption>(1, CellOption::kUnset);
};

}  // namespace tabulyx::text
