// The names of the enumerated attribute values: element types, cell item types, positions.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace tabulyx::document {

// Element types by number (the position in the list of names).
enum class ElementType : std::uint8_t {
  kCategory, kBase, kTableStatistic, kEffectiveBase, kSumWeightsSquared, kSumN, kSumX, kSumXSquared,
  kSumUnweightedN, kMean, kStdDev, kStdErr, kSampleVar, kTotal, kSubTotal, kText, kNetDiffs, kPairedPrefs,
  kMinimum, kMaximum, kOtherDerived, kNet, kCombine, kExpression, kUnweightedBase, kNumeric, kDerived, kSum,
  kMedian, kPercentile, kMode, kProfile, kProfileResult, kTValue, kTProb,
};

// Cell item types by number; the number is also the renderer's CellItemType.
enum class CellItemType : std::uint8_t {
  kCount, kColPercent, kRowPercent, kTotalPercent, kMean, kSum, kMinimum, kMaximum, kUnweightedCounts,
  kCumColPercent, kCumRowPercent, kRange, kMode, kMedian, kPercentile, kStdDev, kStdErr, kVariance, kResiduals,
  kAdjustedResiduals, kExpectedValues, kValidN, kIndices, kColPropResults, kColBase, kRowBase,
  kUnweightedColBase, kUnweightedRowBase, kProfileResult, kCellChiSquare, kColRanks, kRowRanks,
};

// Where an annotation stands: four headers, then four footers.
enum class AnnotationPosition : std::uint8_t {
  kTitleHeader, kLeftHeader, kCenterHeader, kRightHeader, kTitleFooter, kLeftFooter, kCenterFooter, kRightFooter,
};

// Where an element's picture stands relative to its label.
enum class ImagePosition : std::uint8_t { kLeft, kRight, kTop, kBottom, kImageOnly };

// The names of each enumeration, indexed by number ("Category", "Count", ...).
std::span<const std::u16string_view> ElementTypeNames();
std::span<const std::u16string_view> CellItemTypeNames();
std::span<const std::u16string_view> AnnotationPositionNames();
std::span<const std::u16string_view> ImagePositionNames();

// The name of one value, as written in the document and used in CSS class
// names; empty for a number outside the enumeration.
std::u16string_view NameOf(ElementType type);
std::u16string_view NameOf(CellItemType type);
std::u16string_view NameOf(AnnotationPosition position);
std::u16string_view NameOf(ImagePosition position);

// Whether a cell item type is one of the five percentages. Never fails.
bool IsPercentage(CellItemType type);

}  // namespace tabulyx::document
