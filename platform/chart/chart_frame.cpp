/*
 * LayOutFrame takes the picture less kMargin on each side and carves from it the title lines, then
 * the legend box, leaving the rest as the plot region; DrawFrame paints title and legend from that
 * layout. The title comes off the top first, so the legend is laid out in what remains.
 * legend_colours is filled in legend entry order, and DrawFrame reads the two in step.
 */
#include "platform/chart/chart_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/cairo_paint.h"
#include "platform/chart/chart_fonts.h"
#include "platform/chart/line_breaking.h"

namespace tabulyx::chart {

FrameLayout LayOutFrame(const TextMeasurer& m, const ChartModel& model, int width, int height,
                        const std::vector<std::string>& legend_names, const std::vector<Rgb>& colours) {
  FrameLayout frame;
  frame.line_swatches = FamilyOf(model.type) == ChartFamily::kLine;
  frame.markers = HasMarkers(model.type);
  Rect area{kMargin, kMargin, width - 2 * kMargin, height - 2 * kMargin};
  if (!model.title.empty()) {
    // The title may take a quarter of the height (at least one line).
    const double lh = m.LineHeight(TextRole::kTitle);
    // Height 300 with a line height of 18 allows floor(4.17) = 4 title lines.
    const int max_lines = std::max(1, static_cast<int>(std::floor(height * 0.25 / lh)));
    frame.title_lines = WrapText(m, TextRole::kTitle, model.title, area.w, max_lines).lines;
    frame.title_top = area.y;
    // 8 pixels are kept below the title block.
    const double used = lh * static_cast<double>(frame.title_lines.size()) + 8;
    area.y += used;
    area.h -= used;
  }
  if (model.legend_shown && !legend_names.empty()) {
    // A pie's legend may be 40% of the width, other charts' 30%.
    const double side_share = FamilyOf(model.type) == ChartFamily::kPie ? 0.4 : 0.3;
    frame.legend = LayOutLegend(m, legend_names, model.legend_position, area, width * side_share);
    for (const auto& entry : frame.legend.entries)
      frame.legend_colours.push_back(entry.index >= 0 ? colours[static_cast<size_t>(entry.index)] : kBackground);
    const Rect& box = frame.legend.box;
    constexpr double kGap = 10;
    switch (model.legend_position) {
      // Top and bottom legends give up their height plus half the gap; left and any other position
      // give up their width plus the full gap.
      case kLegendTop: area.y = box.bottom() + kGap / 2; area.h -= box.h + kGap / 2; break;
      case kLegendBottom: area.h -= box.h + kGap / 2; break;
      case kLegendLeft: area.x = box.right() + kGap; area.w -= box.w + kGap; break;
      default: area.w -= box.w + kGap; break;
    }
  }
  // The region never shrinks below 1 × 1, even when title and legend take everything.
  area.w = std::max(area.w, 1.0);
  area.h = std::max(area.h, 1.0);
  frame.region = area;
  return frame;
}

void DrawFrame(cairo_t* cr, const FrameLayout& frame, int width) {
  const TextMeasurer& m = ThreadTextMeasurer();
  const double lh = m.LineHeight(TextRole::kTitle);
  for (size_t i = 0; i < frame.title_lines.size(); ++i)
    DrawText(cr, TextRole::kTitle, frame.title_lines[i], kTitleText,
             {width / 2.0, frame.title_top + lh * static_cast<double>(i), 0.5, 0, 0});
  for (size_t i = 0; i < frame.legend.entries.size(); ++i) {
    const LegendEntryPlace& e = frame.legend.entries[i];
    const Rgb c = frame.legend_colours[i];
    if (e.index >= 0 && frame.line_swatches) {
      // A line swatch is a 2-pixel bar through the swatch's middle, reaching 2 pixels past each
      // side.
      const double y = std::round(e.swatch.y + e.swatch.h / 2);
      cairo_rectangle(cr, std::round(e.swatch.x) - 2, y - 1, e.swatch.w + 4, 2);
      SetColour(cr, c);
      cairo_fill(cr);
      if (frame.markers)
        DrawMarker(cr, {e.swatch.x + e.swatch.w / 2, y}, static_cast<size_t>(e.index), c);
    } else if (e.index >= 0) {
      cairo_rectangle(cr, std::round(e.swatch.x), std::round(e.swatch.y), e.swatch.w, e.swatch.h);
      SetColour(cr, c);
      cairo_fill(cr);
    }
    DrawText(cr, TextRole::kLegend, e.text, kLabelText, {e.text_origin.x, e.text_origin.y, 0, 0, 0});
  }
}

}  // namespace tabulyx::chart
