// User-defined chart types (ApplyCustomType with the user-defined gallery
// and a name): each is a chart template file "<name>.crtx" in the user's
// chart type folder, $XDG_DATA_HOME/tabulyx/chart-types
// (~/.local/share/tabulyx/chart-types when XDG_DATA_HOME is not set), or a
// folder the caller names. Names compare without regard to ASCII case, as
// Excel's do.
#pragma once
#include <filesystem>
#include <string_view>

#include "platform/office/drawingml/chart.h"
#include "platform/office/office_status.h"

namespace tabulyx::office::drawingml {

std::filesystem::path DefaultUserChartTypeFolder();

// The template file of the type `name` in `folder`. Fails for an unknown
// name, and for a name that is not a plain file name (a path, "..").
Status FindUserChartType(std::string_view name, const std::filesystem::path& folder,
                         std::filesystem::path& file);

// Applies the user-defined type `name` from `folder` as a template; the
// chart is unchanged when that fails.
Status ApplyUserDefinedType(Chart& chart, std::string_view name,
                            const std::filesystem::path& folder = DefaultUserChartTypeFolder());

}  // namespace tabulyx::office::drawingml
