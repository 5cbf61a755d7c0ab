// The shared value lists, in list order.
#include "framework/pages/vocabulary.h"

#include "platform/com/bstr.h"

namespace tabulyx::framework::pages {

// This is a linear scan that returns the first case-insensitive match, so among duplicates the
// earlier entry wins. For example, FindName(CellItems(), u"colpercent") returns 1.
int FindName(const Vocabulary& vocabulary, std::u16string_view name) {
  for (size_t i = 0; i < vocabulary.size(); ++i)
    if (com::EqualsIgnoreCase(vocabulary[i].name, name)) return static_cast<int>(i);
  return -1;
}

// The function-local static is built on the first call, so the returned reference stays valid for
// the rest of the program.
const Vocabulary& LabelChoices() {
  static const Vocabulary list{{311, u""}, {312, u""}};
  return list;
}

const Vocabulary& SeriesChoices() {
  static const Vocabulary list{{321, u""}, {322, u""}};
  return list;
}

// This is returned by value so each caller can supply its own caption ids; the stored names are
// the same in every copy.
Vocabulary DisplayOptionsCaptioned(std::uint32_t table_only, std::uint32_t table_and_chart,
                                   std::uint32_t chart_and_table, std::uint32_t chart_only) {
  return {{table_only, u"Table Only"},
          {table_and_chart, u"Table and Chart"},
          {chart_and_table, u"Chart and Table"},
          {chart_only, u"Chart Only"}};
}

const Vocabulary& DisplayOptions() {
  static const Vocabulary list = DisplayOptionsCaptioned(301, 302, 303, 304);
  return list;
}

// Three of the names come from the header constants, so stored booleans and structure names
// compare against the same text; Per table has no constant.
const Vocabulary& ChartStructures() {
  static const Vocabulary list{
      {330, std::u16string(kNoChart)}, {331, std::u16string(kPerElement)},
      {332, std::u16string(kPerVariable)}, {333, u"Per table"}};
  return list;
}

// There are eighteen entries with consecutive captions 350 to 367, so entry i has caption 350 + i.
const Vocabulary& CellItems() {
  static const Vocabulary list{
      {350, u"Count"},         {351, u"ColPercent"},   {352, u"RowPercent"}, {353, u"TotalPercent"},
      {354, u"Mean"},          {355, u"Sum"},          {356, u"Minimum"},    {357, u"Maximum"},
      {358, u"UnweightedCounts"}, {359, u"CumColPercent"}, {360, u"CumRowPercent"}, {361, u"Range"},
      {362, u"Mode"},          {363, u"Median"},       {364, u"Percentile"}, {365, u"StdDev"},
      {366, u"StdErr"},        {367, u"Variance"}};
  return list;
}

// There are seventeen entries, and their caption ids jump at 610, 620 and 630, so an id is not 600
// plus its position: Pie, at position 13, has caption 630.
const Vocabulary& ChartTypes() {
  static const Vocabulary list{
      {600, u"Clustered Bar"},       {601, u"Stacked Bar"},
      {602, u"3D Clustered Bar"},    {603, u"3D Stacked Bar"},
      {610, u"Clustered Column"},    {611, u"Stacked Column"},
      {612, u"3D Clustered Column"}, {613, u"3D Stacked Column"},
      {614, u"3D Column"},           {620, u"Line"},
      {621, u"Stacked Line"},        {622, u"Line with Markers"},
      {623, u"100% Stacked Line with Markers"},
      {630, u"Pie"},                 {631, u"3D Pie"},
      {632, u"Separated Pie"},       {633, u"3D Separated Pie"}};
  return list;
}

}  // namespace tabulyx::framework::pages
