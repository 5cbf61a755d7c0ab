// The chart component: a chart space holding one chart, filled through this
// interface and saved as a picture. Objects are created by program id
// ("OWC11.ChartSpace") through class activation; the class lives in its own
// library (ChartSpace.so) next to the core library, so exports without
// charts never load the drawing libraries.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/unknown.h"

namespace tabulyx::chart {

// {6C79EE49-41C8-437D-ABE2-EBF64F93869B}
inline const com::CLSID CLSID_ChartSpace{
    0x6C79EE49, 0x41C8, 0x437D, {0xAB, 0xE2, 0xEB, 0xF6, 0x4F, 0x93, 0x86, 0x9B}};
// {53A5910D-1EAE-4B60-8B11-103946885D60}
inline const com::IID IID_IChartSpace{
    0x53A5910D, 0x1EAE, 0x4B60, {0x8B, 0x11, 0x10, 0x39, 0x46, 0x88, 0x5D, 0x60}};

inline constexpr char16_t kChartSpaceProgId[] = u"OWC11.ChartSpace";
inline constexpr char kChartSpaceLibrary[] = "ChartSpace.so";

// Chart types, numbered as the Office Web Components chart constants.
enum ChartType : std::int32_t {
  kColumnClustered = 0,
  kColumnStacked = 1,
  kBarClustered = 3,
  kBarStacked = 4,
  kLine = 6,
  kLineMarkers = 7,
  kLineStacked = 8,
  kLineStacked100Markers = 11,
  kPie = 18,
  kPieExploded = 19,
  kColumn3D = 46,  // series along the depth axis
  kColumnClustered3D = 47,
  kColumnStacked3D = 48,
  kBarClustered3D = 51,
  kBarStacked3D = 52,
  kPie3D = 58,
  kPieExploded3D = 59,
};

// Legend positions, numbered as the Office Web Components constants.
enum LegendPosition : std::int32_t {
  kLegendAutomatic = 0,  // drawn at the right
  kLegendTop = 1,
  kLegendBottom = 2,
  kLegendLeft = 3,
  kLegendRight = 4,
};

// One chart. Texts are plain text; a title may hold line breaks ("\n").
// A failing call returns an error code and sets the thread's error
// information with a description a user can read.
class IChartSpace : public com::IUnknown {
 public:
  // E_INVALIDARG for a type that is not one of ChartType.
  virtual com::HRESULT SetChartType(std::int32_t type) = 0;
  // An empty text hides the title (the same for the axis titles).
  virtual com::HRESULT SetTitle(std::u16string_view text) = 0;
  virtual com::HRESULT SetCategoryAxisTitle(std::u16string_view text) = 0;
  virtual com::HRESULT SetValueAxisTitle(std::u16string_view text) = 0;
  // A spreadsheet-style number format for the value axis labels: "General",
  // "0", "0.00", with an optional quoted literal suffix ("0.0\"%\"").
  // E_INVALIDARG for a format outside that grammar.
  virtual com::HRESULT SetValueAxisNumberFormat(std::u16string_view format) = 0;
  // Fixes the value axis ends; an empty bound is chosen from the data.
  virtual com::HRESULT SetValueAxisScale(std::optional<double> minimum, std::optional<double> maximum) = 0;
  virtual com::HRESULT SetLegend(bool show, std::int32_t position) = 0;
  // Adds a series. The first series gives the chart its categories; a later
  // series with fewer values is missing the rest, extra values are ignored.
  // Values that are not finite count as missing.
  virtual com::HRESULT AddSeries(std::u16string_view name, const std::vector<std::u16string>& categories,
                                 const std::vector<double>& values) = 0;
  // Draws the chart at width x height pixels and saves it at `path`;
  // `filter` is "gif" or "png" (any case). The file is replaced only when
  // complete. E_INVALIDARG for another filter or a size outside 16..8192.
  virtual com::HRESULT ExportPicture(std::u16string_view path, std::u16string_view filter, std::int32_t width,
                                     std::int32_t height) = 0;
};

}  // namespace tabulyx::chart
