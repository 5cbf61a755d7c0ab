// A shape's text as PowerPoint's TextFrame.TextRange offers it: the whole
// text, its font (Font.Size, Font.Color with its RGB and SchemeColor),
// its paragraphs' alignment, and pasting the clipboard into it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/presentation/text_body.h"

namespace tabulyx::office::presentation {

class Shape;
class TextFrame;

// Font.Color: the colour of every run of the range.
class ColorFormat {
 public:
  explicit ColorFormat(TextFrame& frame) : frame_(frame) {}
  // The first character's colour as red-green-blue: its own, the theme's
  // for a scheme colour, else black.
  std::uint32_t RGB() const;
  void SetRGB(std::uint32_t rgb);
  // The scheme colour index of the first character; 0 when it has none.
  int SchemeColor() const;
  // Refused for an index outside PpColorSchemeIndex (1 to 8).
  Status SetSchemeColor(int index);
  // The colour as set, inherited included: what a caller saves and puts
  // back unchanged.
  TextColor Value() const;
  void SetValue(const TextColor& color);

 private:
  TextFrame& frame_;
};

class Font {
 public:
  explicit Font(TextFrame& frame) : frame_(frame) {}
  // Points: the first character's own size, else the size it inherits.
  double Size() const;
  // Refused outside PowerPoint's 1 to 4000 points.
  Status SetSize(double points);
  bool Bold() const;
  void SetBold(bool on);
  bool Italic() const;
  void SetItalic(bool on);
  ColorFormat Color() { return ColorFormat(frame_); }

 private:
  TextFrame& frame_;
};

class ParagraphFormat {
 public:
  explicit ParagraphFormat(TextFrame& frame) : frame_(frame) {}
  // PpParagraphAlignment of the first paragraph (left when inherited).
  int Alignment() const;
  // Aligns every paragraph; refused for a value outside 1 to 5.
  Status SetAlignment(int alignment);

 private:
  TextFrame& frame_;
};

// What PasteSpecial takes from the clipboard (PpPasteDataType).
enum class PasteDataType : int { Default = 0, Text = 2, Html = 8 };

class TextRange {
 public:
  explicit TextRange(TextFrame& frame) : frame_(frame) {}

  // Paragraphs separated by "\r", line breaks as "\v".
  std::u16string Text() const;
  void SetText(std::u16string_view text);

  presentation::Font Font() { return presentation::Font(frame_); }
  presentation::ParagraphFormat ParagraphFormat() { return presentation::ParagraphFormat(frame_); }

  // Replaces the range with the clipboard's "HTML Format" fragment: its
  // lines become paragraphs aligned as the range was, its runs keep the
  // bold, italic, underline, strike-through, font, size and colour the
  // mark-up gave them (Text: the fragment's plain text). Fails, leaving the
  // range as it was, when the clipboard holds no HTML or cannot be opened.
  Status PasteSpecial(PasteDataType type = PasteDataType::Default);
  // Paste: the clipboard's richest form, which for HTML is PasteSpecial's.
  Status Paste() { return PasteSpecial(PasteDataType::Default); }
  // Makes the range the window's selection.
  void Select();

 private:
  TextFrame& frame_;
};

}  // namespace tabulyx::office::presentation
