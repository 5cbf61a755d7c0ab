#include "platform/office/excel/pasted_line.h"

#include <algorithm>

#include "platform/com/bstr.h"

namespace tabulyx::office::excel {
namespace {

using spreadsheet::FontOverrides;

// The parts of a run's font the converter set, as a cell takes them.
FontOverrides OverridesOf(const RunFont& font) {
  FontOverrides parts;
  parts.bold = font.bold;
  parts.italic = font.italic;
  parts.underline = font.underline;
  parts.strike = font.strike;
  if (!font.name.empty()) parts.name = com::Narrow(font.name);
  // Sizes outside Excel's range are brought into it; a name it would
  // refuse is dropped.
  if (font.size > 0) parts.size = std::clamp(font.size, 1.0, 409.0);
  if (parts.name && !FontOverrides{.name = parts.name}.Problem().empty()) parts.name.reset();
  if (font.color) parts.color = spreadsheet::Rgb(*font.color & 0xFFFFFF);
  // Only a raised or lowered run sets its position: the cell's is the
  // baseline, and a line all on the baseline stays plain text.
  if (font.position == TextPosition::Superscript) parts.position = spreadsheet::FontPosition::Superscript;
  if (font.position == TextPosition::Subscript) parts.position = spreadsheet::FontPosition::Subscript;
  return parts;
}

// Moves `part` of every run to `common` when all runs agree on it (set the
// same way, or all unset); the runs then leave it to the cell.
template <class T>
void Hoist(std::vector<FontOverrides>& fonts, std::optional<T> FontOverrides::*part, std::optional<T>& common) {
  const std::optional<T>& first = fonts.front().*part;
  for (const FontOverrides& font : fonts) {
    if (font.*part != first) return;
  }
  common = first;
  for (FontOverrides& font : fonts) (font.*part).reset();
}

}  // namespace

PastedLine PasteLine(const RichTextLine& line) {
  PastedLine pasted;
  if (line.runs.empty()) return pasted;
  std::vector<FontOverrides> fonts;
  for (const RichTextRun& run : line.runs) fonts.push_back(OverridesOf(run.font));
  spreadsheet::FormatChange& common = pasted.common;
  Hoist(fonts, &FontOverrides::name, common.font_name);
  Hoist(fonts, &FontOverrides::size, common.font_size);
  Hoist(fonts, &FontOverrides::bold, common.bold);
  Hoist(fonts, &FontOverrides::italic, common.italic);
  Hoist(fonts, &FontOverrides::underline, common.underline);
  Hoist(fonts, &FontOverrides::strike, common.strike);
  Hoist(fonts, &FontOverrides::color, common.font_color);
  for (size_t i = 0; i < line.runs.size(); ++i) pasted.runs.push_back({com::Narrow(line.runs[i].text), fonts[i]});
  pasted.runs = spreadsheet::NormalizedRuns(std::move(pasted.runs));
  return pasted;
}

}  // namespace tabulyx::office::excel
