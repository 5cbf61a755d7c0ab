// Name tables of the enumerated attribute values, in number order.
#include "document/value_names.h"

#include <array>

namespace tabulyx::document {
namespace {

// NameOf indexes these arrays by the enum's number, so each name must stand at its enumerator's
// position; one name out of place mislabels every later value.
constexpr std::array<std::u16string_view, 35> kElementTypes = {
    u"Category", u"Base", u"TableStatistic", u"EffectiveBase", u"SumWeightsSquared", u"SumN", u"SumX",
    u"SumXSquared", u"SumUnweightedN", u"Mean", u"StdDev", u"StdErr", u"SampleVar", u"Total", u"SubTotal",
    u"Text", u"NetDiffs", u"PairedPrefs", u"Minimum", u"Maximum", u"OtherDerived", u"Net", u"Combine",
    u"Expression", u"UnweightedBase", u"Numeric", u"Derived", u"Sum", u"Median", u"Percentile", u"Mode",
    u"Profile", u"ProfileResult", u"TValue", u"TProb"};

// The size in the array type rejects a list with too many names, but a shorter list still compiles
// and fills its tail with empty views.
constexpr std::array<std::u16string_view, 32> kCellItemTypes = {
    u"Count", u"ColPercent", u"RowPercent", u"TotalPercent", u"Mean", u"Sum", u"Minimum", u"Maximum",
    u"UnweightedCounts", u"CumColPercent", u"CumRowPercent", u"Range", u"Mode", u"Median", u"Percentile",
    u"StdDev", u"StdErr", u"Variance", u"Residuals", u"AdjustedResiduals", u"ExpectedValues", u"ValidN",
    u"Indices", u"ColPropResults", u"ColBase", u"RowBase", u"UnweightedColBase", u"UnweightedRowBase",
    u"ProfileResult", u"CellChiSquare", u"ColRanks", u"RowRanks"};

// Headers take numbers 0 to 3 and footers take 4 to 7.
constexpr std::array<std::u16string_view, 8> kAnnotationPositions = {
    u"TitleHeader", u"LeftHeader", u"CenterHeader", u"RightHeader",
    u"TitleFooter", u"LeftFooter", u"CenterFooter", u"RightFooter"};

constexpr std::array<std::u16string_view, 5> kImagePositions = {u"Left", u"Right", u"Top", u"Bottom",
                                                                u"ImageOnly"};

// Enum values cast from stray integers can exceed the table, and they give an empty view rather
// than a read past its end; for example, CellItemType 40 gives empty.
std::u16string_view At(std::span<const std::u16string_view> names, unsigned number) {
  return number < names.size() ? names[number] : std::u16string_view();
}

}  // namespace

// The spans view arrays with static storage, so they stay valid for the whole run.
std::span<const std::u16string_view> ElementTypeNames() { return kElementTypes; }
std::span<const std::u16string_view> CellItemTypeNames() { return kCellItemTypes; }
std::span<const std::u16string_view> AnnotationPositionNames() { return kAnnotationPositions; }
std::span<const std::u16string_view> ImagePositionNames() { return kImagePositions; }

std::u16string_view NameOf(ElementType type) { return At(kElementTypes, static_cast<unsigned>(type)); }
std::u16string_view NameOf(CellItemType type) { return At(kCellItemTypes, static_cast<unsigned>(type)); }
std::u16string_view NameOf(AnnotationPosition position) {
  return At(kAnnotationPositions, static_cast<unsigned>(position));
}
std::u16string_view NameOf(ImagePosition position) { return At(kImagePositions, static_cast<unsigned>(position)); }

// The cumulative column and row percentages count as percentages, alongside the three plain ones.
bool IsPercentage(CellItemType type) {
  return type == CellItemType::kColPercent || type == CellItemType::kRowPercent ||
         type == CellItemType::kTotalPercent || type == CellItemType::kCumColPercent ||
         type == CellItemType::kCumRowPercent;
}

}  // namespace tabulyx::document
