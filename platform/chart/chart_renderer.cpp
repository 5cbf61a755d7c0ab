/*
 * Paints a complete chart with cairo and lists the colours that painting uses. DrawChart clears
 * the surface to white and derives the categories and legend names from the model. It gives each
 * legend entry its colour by index, lays out the frame, and hands the remaining region to the pie
 * or cartesian plot. ColoursOf repeats the same choices of family, depth and shape count. From
 * them it produces the solid colours and the colour pairs that meet at antialiased edges.
 */
#include "platform/chart/chart_renderer.h"

#include "platform/chart/cartesian_chart.h"
#include "platform/chart/chart_fonts.h"
#include "platform/chart/chart_frame.h"
#include "platform/chart/pie_chart.h"

namespace tabulyx::chart {
namespace {

// What the legend lists: the slices of a pie, else the series.
std::vector<std::string> LegendNames(const ChartModel& model, const std::vector<std::string>& categories) {
  // A pie's legend lists its categories (its slices), but with no series there is nothing to list.
  if (FamilyOf(model.type) == ChartFamily::kPie) return model.series.empty() ? std::vector<std::string>{} : categories;
  std::vector<std::string> names;
  for (const Series& s : model.series) names.push_back(s.name);
  return names;
}

// How many colours the chart's shapes take: slices or series.
size_t ShapeColourCount(const ChartModel& model) {
  // Counts the same way as LegendNames, so the plan covers the colours the legend assigns by
  // index.
  if (FamilyOf(model.type) == ChartFamily::kPie) return model.series.empty() ? 0 : model.Categories().size();
  return model.series.size();
}

}  // namespace

void DrawChart(cairo_t* cr, const ChartModel& model, int width, int height) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const std::vector<std::string> categories = model.Categories();
  const std::vector<std::string> names = LegendNames(model, categories);
  std::vector<Rgb> colours;
  // Colours are assigned by position: legend entry i takes SeriesColour(i).
  for (size_t i = 0; i < names.size(); ++i) colours.push_back(SeriesColour(i));
  const FrameLayout frame = LayOutFrame(ThreadTextMeasurer(), model, width, height, names, colours);
  DrawFrame(cr, frame, width);
  // The plot draws only inside frame.region, the area left after the title and legend are placed.
  if (FamilyOf(model.type) == ChartFamily::kPie) DrawPieChart(cr, model, categories.size(), frame.region);
  else DrawCartesianChart(cr, model, categories, frame.region);
}

ColourPlan ColoursOf(const ChartModel& model) {
  ColourPlan plan;
  // The base colours present in every chart, whatever its type.
  plan.solids = {kBackground, kTitleText, kLabelText, kGridline, kAxisLine};
  // Each edge entry records a pair of colours that meet, such as text on the background, so the
  // shades between them can be planned.
  plan.edges = {{kTitleText, kBackground, 7}, {kLabelText, kBackground, 7}, {kGridline, kBackground, 1},
                {kAxisLine, kBackground, 3}};
  const bool pie = FamilyOf(model.type) == ChartFamily::kPie;
  const bool deep = IsThreeD(model.type);
  // Only 3-D column and bar charts get a wall, with gridlines drawn on it.
  if (deep && !pie) {
    plan.solids.push_back(kWallFill);
    plan.edges.push_back({kGridline, kWallFill, 1});
  }
  const size_t count = ShapeColourCount(model);
  std::vector<Rgb> shapes;
  // Shapes beyond kMaxPaletteSize add no colours, which bounds the plan for charts with many
  // series or slices.
  for (size_t i = 0; i < count && i < kMaxPaletteSize; ++i) shapes.push_back(SeriesColour(i));
  for (const Rgb& c : shapes) plan.solids.push_back(c);
  if (deep)
    for (const Rgb& c : shapes) {
      plan.solids.push_back(SideFace(c));
      // A 3-D pie's second shade is halfway between the side face and the face colour, where
      // columns and bars use a top face instead.
      if (pie) plan.solids.push_back(Mix(SideFace(c), c, 0.5));
      else plan.solids.push_back(TopFace(c));
    }
  for (const Rgb& c : shapes) {
    plan.edges.push_back({c, kBackground, 3});
    // Pie slices carry text in a contrasting colour, so that colour pair is planned too.
    if (pie) plan.edges.push_back({c, TextColourOn(c), 7});
    if (deep) {
      plan.edges.push_back({c, SideFace(c), 3});
      plan.edges.push_back({SideFace(c), kBackground, 3});
      if (!pie) {
        plan.edges.push_back({c, TopFace(c), 3});
        plan.edges.push_back({TopFace(c), SideFace(c), 1});
        plan.edges.push_back({TopFace(c), kBackground, 1});
      }
    }
    // Flat columns, bars and lines meet the gridlines, so their colours are paired with the
    // gridline colour.
    if (!deep && !pie) plan.edges.push_back({c, kGridline, 1});
  }
  return plan;
}

}  // namespace tabulyx::chart
