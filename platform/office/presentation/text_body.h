// The text of a shape as DrawingML holds it: paragraphs of runs, each run
// setting only the font parts it was given (the rest comes from the
// placeholder, the layout, the master or the presentation's defaults), and
// each paragraph its alignment. A line break inside a paragraph is a
// vertical tab (U+000B) in a run's text, as PowerPoint's TextRange.Text
// shows it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/office/richtext/rich_text.h"

namespace tabulyx::office::presentation {

// The colours of PowerPoint's colour scheme by index (PpColorSchemeIndex),
// written as the theme colours that stand for them.
enum class SchemeColor : int {
  Background = 1,   // bg1
  Foreground = 2,   // tx1: text and lines
  Shadow = 3,       // bg2
  Title = 4,        // tx2
  Fill = 5,         // accent1
  Accent1 = 6,      // accent2
  Accent2 = 7,      // hlink
  Accent3 = 8,      // folHlink
};

// The theme colour name of a scheme colour ("tx1").
const char* ThemeColorName(SchemeColor color);
// Whether `index` is one of SchemeColor's values.
bool IsSchemeColor(int index);

// A text colour: a red-green-blue value, a scheme colour, or neither (the
// text takes the colour it inherits).
struct TextColor {
  std::optional<std::uint32_t> rgb;  // 0xRRGGBB
  std::optional<SchemeColor> scheme;

  static TextColor Rgb(std::uint32_t rgb) { return {rgb & 0xFFFFFF, std::nullopt}; }
  static TextColor Scheme(SchemeColor color) { return {std::nullopt, color}; }
  bool IsSet() const { return rgb || scheme; }
  friend bool operator==(const TextColor&, const TextColor&) = default;
};

// The font parts a run sets; unset parts are inherited.
struct RunProperties {
  std::optional<double> size;  // points
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strike;
  std::optional<std::string> font_name;  // UTF-8
  TextColor color;
  TextPosition position = TextPosition::Baseline;
  friend bool operator==(const RunProperties&, const RunProperties&) = default;
};

struct TextRun {
  std::string text;  // UTF-8; U+000B breaks the line
  RunProperties font;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Paragraph alignment (PpParagraphAlignment).
enum class ParagraphAlignment : int { Left = 1, Center = 2, Right = 3, Justify = 4, Distribute = 5 };
bool IsParagraphAlignment(int value);

struct TextParagraph {
  std::optional<ParagraphAlignment> alignment;  // unset: inherited
  std::vector<TextRun> runs;                    // no empty run
  // The font of the paragraph's end: what text typed at its end, or an
  // empty paragraph, takes.
  RunProperties end;
  friend bool operator==(const TextParagraph&, const TextParagraph&) = default;
};

// The paragraphs of a text frame: always at least one.
class TextBody {
 public:
  TextBody() : paragraphs_(1) {}

  const std::vector<TextParagraph>& paragraphs() const { return paragraphs_; }
  bool empty() const;

  // The text: paragraphs separated by "\r" (UTF-8).
  std::string Text() const;
  // Replaces the text: "\r" (or "\r\n", "\n") separates paragraphs, "\v"
  // breaks a line. The new text takes the font and alignment of the first
  // character it replaces.
  void SetText(std::string_view utf8);
  // Replaces the text with formatted lines, one paragraph each, aligned as
  // the first paragraph was; each run sets what the line's run set.
  void SetRichText(const RichText& text);

  // Applies `change` to every run and every paragraph end.
  template <class Change>
  void ForEachFont(Change change) {
    for (TextParagraph& p : paragraphs_) {
      for (TextRun& run : p.runs) change(run.font);
      change(p.end);
    }
  }
  // The font of the first character (the first paragraph's end when empty).
  const RunProperties& FirstFont() const;

  void SetAlignment(ParagraphAlignment alignment);
  // The first paragraph's alignment.
  std::optional<ParagraphAlignment> Alignment() const { return paragraphs_.front().alignment; }

 private:
  std::vector<TextParagraph> paragraphs_;
};

}  // namespace tabulyx::office::presentation
