/*
 * Lays out legend entries either as a column at the left or right (SideLegend) or as centred rows
 * at the top or bottom (RowLegend). MakeEntry ellipsizes each name to the available text width and
 * measures swatch plus text. Place turns an entry and its top-left corner into swatch, text origin
 * and box. Names that do not fit are replaced by one last entry with index -1 that shows the
 * ellipsis and the hidden count.
 */
#include "platform/chart/legend_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/chart_space.h"
#include "platform/chart/line_breaking.h"

namespace tabulyx::chart {
namespace {

constexpr TextRole kRole = TextRole::kLegend;
constexpr double kPad = 4;
constexpr double kSwatchGap = 6;
constexpr double kRowSpacing = 16;  // between entries sharing a row

// Seven hidden names give the ellipsis followed by " +7".
std::string MoreText(size_t hidden) { return std::string(kEllipsis) + " +" + std::to_string(hidden); }

struct Entry {
  long index;
  std::string text;
  double width;  // swatch and text
};

LegendEntryPlace Place(const Entry& e, double x, double y, double line_height) {
  LegendEntryPlace place;
  place.index = e.index;
  place.text = e.text;
  // The swatch is centred in the line: with line height 14 it sits 2 below the top.
  place.swatch = {x, y + (line_height - kSwatchSize) / 2, kSwatchSize, kSwatchSize};
  place.text_origin = {x + kSwatchSize + kSwatchGap, y};
  place.box = {x, y, e.width, line_height};
  return place;
}

Entry MakeEntry(const TextMeasurer& m, long index, std::string text, double max_text) {
  Entry e{index, Ellipsize(m, kRole, text, max_text), 0};
  e.width = kSwatchSize + kSwatchGap + m.Width(e.text, kRole);
  return e;
}

LegendLayout SideLegend(const TextMeasurer& m, const std::vector<std::string>& names, bool right, const Rect& area,
                        double max_width) {
  const double lh = m.LineHeight(kRole);
  // The text room is whatever the side width leaves after the swatch, the gap and padding on both
  // sides, never below 0.
  const double max_text = std::max(0.0, max_width - kSwatchSize - kSwatchGap - 2 * kPad);
  const double room = area.h - 2 * kPad;
  const size_t n = names.size();
  // The room is shared evenly but kept between lh+2 and lh+8. With lh 14, room 200 and 20 names,
  // 10 clamps to 16, so 12 fit: 11 names plus the "+9" entry.
  double pitch = std::clamp(room / static_cast<double>(n), lh + 2, lh + 8);
  // At least one slot is kept, so with many names and little room only the "+ n more" entry may
  // show.
  size_t fits = static_cast<size_t>(std::max(1.0, std::floor(room / pitch)));
  std::vector<Entry> entries;
  const size_t shown = fits >= n ? n : fits - 1;
  for (size_t i = 0; i < shown; ++i) entries.push_back(MakeEntry(m, static_cast<long>(i), names[i], max_text));
  if (shown < n) entries.push_back(MakeEntry(m, -1, MoreText(n - shown), max_text));
  double content = 0;
  for (const auto& e : entries) content = std::max(content, e.width);
  LegendLayout out;
  const double height = pitch * static_cast<double>(entries.size()) + 2 * kPad;
  // The box is as wide as the widest entry plus padding. It is anchored to the right or left edge,
  // centred vertically when shorter than the area and never taller than it.
  out.box = {right ? area.right() - content - 2 * kPad : area.x, area.y + std::max(0.0, (area.h - height) / 2),
             content + 2 * kPad, std::min(height, area.h)};
  // Each entry is centred vertically in its pitch slot: its top is box.y + kPad + pitch*j + (pitch
  // - lh)/2.
  for (size_t j = 0; j < entries.size(); ++j)
    out.entries.push_back(Place(entries[j], out.box.x + kPad,
                                out.box.y + kPad + pitch * static_cast<double>(j) + (pitch - lh) / 2, lh));
  return out;
}

// Entries in rows of at most `width`; the row each entry starts.
std::vector<size_t> Rows(const std::vector<Entry>& entries, double width) {
  // Greedy packing: an entry opens a new row when it is the first one or when spacing plus its
  // width would pass the width. With width 100 and entries of 40, the rows start at {0, 2},
  // because 40+16+40 is 96. An entry wider than the row still gets a row of its own.
  std::vector<size_t> starts;
  double used = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (starts.empty() || used + kRowSpacing + entries[i].width > width) {
      starts.push_back(i);
      used = entries[i].width;
    } else {
      used += kRowSpacing + entries[i].width;
    }
  }
  return starts;
}

LegendLayout RowLegend(const TextMeasurer& m, const std::vector<std::string>& names, bool top, const Rect& area) {
  const double lh = m.LineHeight(kRole);
  const double row_height = lh + 4;
  const double width = area.w - 2 * kPad;
  const double max_text = std::max(0.0, width - kSwatchSize - kSwatchGap);
  // Rows may use a third of the area height less padding, at least one. Area height 300 with lh 14
  // gives a row height of 18 and (100-8)/18, so 5 rows.
  const size_t max_rows = static_cast<size_t>(std::max(1.0, std::floor((area.h / 3 - 2 * kPad) / row_height)));
  std::vector<Entry> all;
  for (size_t i = 0; i < names.size(); ++i) all.push_back(MakeEntry(m, static_cast<long>(i), names[i], max_text));
  std::vector<Entry> entries = all;
  std::vector<size_t> starts = Rows(entries, width);
  // Too many rows: fewer entries and a "+ n more" one, until they fit.
  for (size_t shown = all.size(); starts.size() > max_rows && shown > 0;) {
    // Each pass drops one more name and re-measures with a fresh "+ n more" entry. The loop ends
    // at zero names even if the rows still do not fit.
    --shown;
    entries.assign(all.begin(), all.begin() + static_cast<long>(shown));
    entries.push_back(MakeEntry(m, -1, MoreText(all.size() - shown), max_text));
    starts = Rows(entries, width);
  }
  LegendLayout out;
  const double height = row_height * static_cast<double>(starts.size()) + 2 * kPad;
  out.box = {area.x, top ? area.y : area.bottom() - height, area.w, height};
  for (size_t r = 0; r < starts.size(); ++r) {
    const size_t end = r + 1 < starts.size() ? starts[r + 1] : entries.size();
    double row_width = 0;
    for (size_t i = starts[r]; i < end; ++i) row_width += entries[i].width + (i > starts[r] ? kRowSpacing : 0);
    // Each row is centred in the inner width; a row wider than that starts at the left padding.
    double x = area.x + kPad + std::max(0.0, (width - row_width) / 2);
    // The extra 2 centres the line height inside the row height of lh+4.
    const double y = out.box.y + kPad + row_height * static_cast<double>(r) + 2;
    for (size_t i = starts[r]; i < end; ++i) {
      out.entries.push_back(Place(entries[i], x, y, lh));
      x += entries[i].width + kRowSpacing;
    }
  }
  return out;
}

}  // namespace

LegendLayout LayOutLegend(const TextMeasurer& m, const std::vector<std::string>& names, int position,
                          const Rect& area, double max_side_width) {
  // With no names or an empty area the layout is empty, with a zero box.
  if (names.empty() || area.w <= 0 || area.h <= 0) return {};
  switch (position) {
    case kLegendTop: return RowLegend(m, names, true, area);
    case kLegendBottom: return RowLegend(m, names, false, area);
    case kLegendLeft: return SideLegend(m, names, false, area, max_side_width);
    // Any position code other than top, bottom or left gives a right-hand legend.
    default: return SideLegend(m, names, true, area, max_side_width);
  }
}

}  // namespace tabulyx::chart
