// Chart templates (.crtx, what Excel's "Save as Template" writes): an Open
// Packaging Conventions package whose chart part (c:chartSpace) carries the
// formatting ApplyChartTemplate gives a chart. Read within tight limits: a
// template is small, so a corrupt, truncated or hostile file (a zip bomb,
// markup that is not a chart) is refused with a message naming the file
// and the reason.
//
// The chart part is the one the package's "chart" (or "officeDocument")
// relationship points to, else the first part of the chart content type.
// Its first bar, line or pie plot gives the type; a template of another
// kind (area, scatter, ...) is refused.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/office/drawingml/chart.h"
#include "platform/office/office_status.h"

namespace tabulyx::office::drawingml {

Status ReadChartTemplateFile(const std::filesystem::path& file, ChartTemplate& out);
// The same from the package's bytes.
Status ReadChartTemplate(std::string bytes, ChartTemplate& out);
// The same from a chart part's XML alone.
Status ChartTemplateFromChartPart(std::string_view xml, ChartTemplate& out);

}  // namespace tabulyx::office::drawingml
