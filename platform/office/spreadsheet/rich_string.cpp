/*
 * Resolves rich text runs, which set only the font parts they override, against a cell's font, and
 * keeps them compact. NormalizedRuns cleans runs as they are stored. ShownRuns turns them into
 * whole-font runs for one cell font. The two RichStringHash overloads let both forms key hash maps
 * by mixing each run's text and font parts, in order, through a shared Mixer.
 */
#include "platform/office/spreadsheet/rich_string.h"

#include <functional>

namespace tabulyx::office::spreadsheet {

// Takes the runs by value so each kept run is moved rather than copied. Example: ("a", bold), ("",
// italic), ("b", bold) becomes the single run ("ab", bold), and empty input gives empty output.
RichString NormalizedRuns(RichString runs) {
  RichString joined;
  joined.reserve(runs.size());
  for (TextRun& run : runs) {
    if (run.text.empty()) continue;
    if (!joined.empty() && joined.back().font == run.font) joined.back().text += run.text;
    else joined.push_back(std::move(run));
  }
  return joined;
}

bool IsPlain(const RichString& runs) {
  for (const TextRun& run : runs) {
    if (!(run.font == FontOverrides{})) return false;
  }
  return true;
}

std::string PlainText(const RichString& runs) {
  std::string text;
  for (const TextRun& run : runs) text += run.text;
  return text;
}

ShownRichString ShownRuns(const RichString& runs, const Font& cell) {
  ShownRichString shown;
  for (const TextRun& run : runs) {
    Font font = run.font.On(cell);
    // Runs whose overrides differ but resolve to the same whole font on this cell are joined, so
    // the result depends on how the text looks, not on how it was stored.
    if (!shown.empty() && shown.back().font == font) shown.back().text += run.text;
    else shown.push_back({run.text, std::move(font)});
  }
  return shown;
}

namespace {

class Mixer {
 public:
  void Mix(size_t v) { h_ ^= v + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2); }
  template <class T>
  void Mix(const std::optional<T>& v) {
    // Presence is mixed before the value, so an unset part hashes differently from a set one whose
    // own hash is zero.
    Mix(v.has_value());
    if (v) Mix(std::hash<T>()(*v));
  }
  size_t value() const { return h_; }

 private:
  size_t h_ = 0;
};

}  // namespace

size_t RichStringHash::operator()(const RichString& runs) const {
  Mixer m;
  for (const TextRun& run : runs) {
    m.Mix(std::hash<std::string>()(run.text));
    m.Mix(run.font.name);
    m.Mix(run.font.size);
    m.Mix(run.font.bold);
    m.Mix(run.font.italic);
    m.Mix(run.font.underline);
    m.Mix(run.font.strike);
    m.Mix(run.font.color);
    m.Mix(run.font.position);
  }
  return m.value();
}

size_t RichStringHash::operator()(const ShownRichString& runs) const {
  Mixer m;
  for (const ShownRun& run : runs) {
    m.Mix(std::hash<std::string>()(run.text));
    m.Mix(std::hash<std::string>()(run.font.name));
    m.Mix(std::hash<double>()(run.font.size));
    m.Mix(run.font.bold | (run.font.italic << 1) | (run.font.underline << 2) | (run.font.strike << 3));
    // Colours are shifted by one so an absent colour, mixed as 0, stays apart from a colour whose
    // value is 0.
    m.Mix(run.font.color ? *run.font.color + 1 : 0);
    m.Mix(static_cast<size_t>(run.font.position));
  }
  return m.value();
}

}  // namespace tabulyx::office::spreadsheet
