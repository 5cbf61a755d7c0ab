/*
 * Implements TextBody's reads and edits together with the scheme-colour and alignment helpers.
 * Every edit rebuilds the paragraph list but keeps at least one paragraph, which FirstFont and
 * Alignment rely on when they read paragraphs_.front(). SetText and SetRichText take the first
 * paragraph's font and alignment before replacing the list, so new text inherits them.
 */
#include "platform/office/presentation/text_body.h"

#include "platform/com/bstr.h"

namespace tabulyx::office::presentation {

const char* ThemeColorName(SchemeColor color) {
  switch (color) {
    // Each index maps to the theme colour name listed beside it in SchemeColor; the fallback is
    // reached only for a value outside the enum.
    case SchemeColor::Background: return "bg1";
    case SchemeColor::Foreground: return "tx1";
    case SchemeColor::Shadow: return "bg2";
    case SchemeColor::Title: return "tx2";
    case SchemeColor::Fill: return "accent1";
    case SchemeColor::Accent1: return "accent2";
    case SchemeColor::Accent2: return "hlink";
    case SchemeColor::Accent3: return "folHlink";
  }
  return "tx1";
}

// 1 to 8 are exactly SchemeColor's values, so an index that passes can be cast to it.
bool IsSchemeColor(int index) { return index >= 1 && index <= 8; }

bool IsParagraphAlignment(int value) { return value >= 1 && value <= 5; }

bool TextBody::empty() const {
  // True when no paragraph holds a run, so several empty paragraphs still count as empty.
  for (const TextParagraph& p : paragraphs_) {
    if (!p.runs.empty()) return false;
  }
  return true;
}

std::string TextBody::Text() const {
  std::string text;
  for (size_t i = 0; i < paragraphs_.size(); ++i) {
    // '\r' goes only between paragraphs; line breaks stay as '\v' inside run text.
    if (i > 0) text += '\r';
    for (const TextRun& run : paragraphs_[i].runs) text += run.text;
  }
  return text;
}

const RunProperties& TextBody::FirstFont() const {
  const TextParagraph& first = paragraphs_.front();
  // Relies on there being at least one paragraph; an empty first paragraph answers with its end
  // font.
  return first.runs.empty() ? first.end : first.runs.front().font;
}

void TextBody::SetText(std::string_view utf8) {
  // Copies rather than references, because paragraphs_ is replaced below.
  const RunProperties font = FirstFont();
  const std::optional<ParagraphAlignment> alignment = paragraphs_.front().alignment;
  std::vector<TextParagraph> paragraphs;
  auto add = [&](std::string_view text) {
    TextParagraph& p = paragraphs.emplace_back();
    p.alignment = alignment;
    p.end = font;
    if (!text.empty()) p.runs.push_back({std::string(text), font});
  };
  size_t start = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '\r' && utf8[i] != '\n') continue;
    add(utf8.substr(start, i - start));
    // "\r\n" counts as one separator. "a\r\nb\n" gives paragraphs "a", "b" and a final empty one.
    // An empty input gives one empty paragraph, which keeps the at-least-one rule.
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    start = i + 1;
  }
  add(utf8.substr(start));
  paragraphs_ = std::move(paragraphs);
}

void TextBody::SetRichText(const RichText& text) {
  const std::optional<ParagraphAlignment> alignment = paragraphs_.front().alignment;
  const RunProperties base = FirstFont();
  std::vector<TextParagraph> paragraphs;
  for (const RichTextLine& line : text) {
    TextParagraph& p = paragraphs.emplace_back();
    p.alignment = alignment;
    p.end = base;
    for (const RichTextRun& source : line.runs) {
      // Empty source runs are skipped so that no paragraph holds an empty run.
      if (source.text.empty()) continue;
      RunProperties font = base;
      // What the mark-up asked for is set; plain text keeps what the
      // range had (a pasted word without <b> is not forced to regular).
      if (source.font.bold) font.bold = true;
      if (source.font.italic) font.italic = true;
      if (source.font.underline) font.underline = true;
      if (source.font.strike) font.strike = true;
      if (!source.font.name.empty()) font.font_name = com::Narrow(source.font.name);
      if (source.font.size > 0) font.size = source.font.size;
      if (source.font.color) font.color = TextColor::Rgb(*source.font.color);
      // Position is always taken from the source, so text pasted without superscript or subscript
      // returns to the baseline.
      font.position = source.font.position;
      TextRun run{com::Narrow(source.text), font};
      // Neighbouring runs that end up with equal fonts merge into one.
      if (!p.runs.empty() && p.runs.back().font == run.font) {
        p.runs.back().text += run.text;
      } else {
        p.runs.push_back(std::move(run));
      }
    }
    // An empty line keeps the size of the text around it.
    if (!p.runs.empty()) {
      // The end takes the last run's font but at the baseline, so text typed after a superscript
      // is not raised.
      p.end = p.runs.back().font;
      p.end.position = TextPosition::Baseline;
    }
  }
  // An empty rich text still leaves one empty paragraph, for the at-least-one rule.
  if (paragraphs.empty()) {
    TextParagraph& p = paragraphs.emplace_back();
    p.alignment = alignment;
    p.end = base;
  }
  paragraphs_ = std::move(paragraphs);
}

void TextBody::SetAlignment(ParagraphAlignment alignment) {
  for (TextParagraph& p : paragraphs_) p.alignment = alignment;
}

}  // namespace tabulyx::office::presentation
