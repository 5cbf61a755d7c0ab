// The value axis scale: nice ends and steps from the data, fixed ends kept.
#include <gtest/gtest.h>

#include "platform/chart/value_scale.h"

namespace tabulyx::chart {
namespace {

TEST(ValueScaleTest, ChoosesNiceEndsAndStepsFromTheData) {
  struct Case {
    double low, high;
    std::optional<double> fixed_min, fixed_max;
    bool zero_based;
    double minimum, maximum, step;
  } cases[] = {
      {7, 38.5, {}, {}, true, 0, 40, 10},
      {0, 100, {}, {}, true, 0, 100, 20},
      {0, 0.37, {}, {}, true, 0, 0.4, 0.1},
      {-6.75, 4.5, {}, {}, true, -8, 6, 2},
      {3.1, 4.02, {}, {}, true, 0, 5, 1},
      {0, 1234567, {}, {}, true, 0, 1400000, 200000},
      {0, 0, {}, {}, true, 0, 1, 0.2},              // nothing to show
      {95, 105, {}, {}, false, 94, 106, 2},          // a line away from zero
      {12, 61, 0.0, 50.0, true, 0, 50, 10},         // values above are clipped
      {12, 61, 10.0, {}, true, 10, 70, 10},         // fixed minimum only
      {12, 61, {}, 200.0, true, 0, 200, 50},        // fixed maximum only
      {12, 61, 100.0, {}, true, 100, 200, 20},      // fixed minimum above the data
  };
  for (const auto& c : cases) {
    const ValueScale s = ChooseScale(c.low, c.high, c.fixed_min, c.fixed_max, c.zero_based);
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
    EXPECT_DOUBLE_EQ(s.minimum, c.minimum);
    EXPECT_DOUBLE_EQ(s.maximum, c.maximum);
    EXPECT_DOUBLE_EQ(s.step, c.step);
    const auto ticks = s.Ticks();
    EXPECT_GE(ticks.size(), 3u);
    EXPECT_LE(ticks.size(), static_cast<size_t>(kMaxIntervals + 1));
  }
}

TEST(ValueScaleTest, TicksRunFromEndToEndWithoutRoundingNoise) {
  const ValueScale s{-0.3, 0.3, 0.1};
  const auto ticks = s.Ticks();
  ASSERT_EQ(ticks.size(), 7u);
  EXPECT_EQ(ticks[3], 0.0);
  EXPECT_NEAR(ticks.back(), 0.3, 1e-12);
}

}  // namespace
}  // namespace tabulyx::chart
