// The fixed words the Excel renderer writes into a workbook, by their ids
// in the deliverable's table of document words. They are written in the
// report's language (its LocaleId), whoever exports it.
#pragma once
#include <cstdint>
#include <string>

namespace tabulyx::excel {

// The series or categories of an axis without a variable.
inline constexpr std::uint32_t kWordFrequency = 1;
// What the chart sheet of a table without chartable data says.
inline constexpr std::uint32_t kWordNoChart = 2;

// The words of one render, looked up once.
struct DocumentWords {
  std::u16string frequency;
  std::u16string no_chart;
};

}  // namespace tabulyx::excel
