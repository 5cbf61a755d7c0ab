// A chart as a picture file: drawn at the asked size, encoded as GIF (with
// a palette made for the chart) or PNG, and written so that the file is
// replaced only when complete.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/chart/chart_model.h"
#include "platform/com/hresult.h"

namespace tabulyx::chart {

enum class PictureFilter { kGif, kPng };

// "gif" or "png" in any case; empty otherwise.
std::optional<PictureFilter> ParseFilter(std::u16string_view name);
const char* FilterName(PictureFilter filter);

inline constexpr int kMinPictureSize = 16;
inline constexpr int kMaxPictureSize = 8192;

// The encoded picture; empty when drawing or encoding failed.
std::optional<std::string> RenderPicture(const ChartModel& model, PictureFilter filter, int width, int height);

// Draws and saves the picture at `path`. On failure returns the error and
// says why in `why` (the file is then left as it was).
com::HRESULT SavePicture(const ChartModel& model, std::u16string_view path, PictureFilter filter, int width,
                         int height, std::string& why);

}  // namespace tabulyx::chart
