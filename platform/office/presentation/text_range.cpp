/*
 * Implements the TextRange-side objects as thin views over a TextFrame's TextBody. Getters read
 * the first character's font through FirstFont, and setters write every run and every paragraph
 * end through ForEachFont, so one setting covers the whole text. Values from callers are checked
 * against their enum ranges and refused with E_INVALIDARG. PasteSpecial reads the clipboard's HTML
 * fragment, turns it into RichText and replaces the body with it, then makes the text the
 * selection.
 */
#include "platform/office/presentation/text_range.h"

#include "platform/clipboard/clipboard.h"
#include "platform/com/bstr.h"
#include "platform/office/presentation/presentation.h"
#include "platform/office/richtext/html_rich_text.h"

namespace tabulyx::office::presentation {
namespace {

// The theme's colours for the scheme colours of the built-in design; a
// template's own theme may differ, so this answers RGB only as a guess.
std::uint32_t DefaultSchemeRgb(SchemeColor color) {
  // Fixed answers for each scheme colour, used only when RGB is asked of text that has a scheme
  // colour.
  switch (color) {
    case SchemeColor::Background: return 0xFFFFFF;
    case SchemeColor::Foreground: return 0x000000;
    case SchemeColor::Shadow: return 0xEEECE1;
    case SchemeColor::Title: return 0x1F497D;
    case SchemeColor::Fill: return 0x4F81BD;
    case SchemeColor::Accent1: return 0xC0504D;
    case SchemeColor::Accent2: return 0x0000FF;
    case SchemeColor::Accent3: return 0x800080;
  }
  return 0;
}

}  // namespace

std::uint32_t ColorFormat::RGB() const {
  const TextColor color = Value();
  // The text's own RGB value wins, then the answer for a scheme colour, then 0 for an inherited
  // colour.
  if (color.rgb) return *color.rgb;
  if (color.scheme) return DefaultSchemeRgb(*color.scheme);
  return 0;
}

// TextColor::Rgb masks the value to 24 bits and clears any scheme colour.
void ColorFormat::SetRGB(std::uint32_t rgb) { SetValue(TextColor::Rgb(rgb)); }

int ColorFormat::SchemeColor() const {
  const TextColor color = Value();
  // 0 both for an RGB colour and for an inherited one.
  return color.scheme ? static_cast<int>(*color.scheme) : 0;
}

Status ColorFormat::SetSchemeColor(int index) {
  // Checked before the cast, since only 1 to 8 are SchemeColor values.
  if (!IsSchemeColor(index)) {
    return Status::Failure(com::E_INVALIDARG, "ColorFormat.SchemeColor: " + std::to_string(index) +
                                                  " is not a colour scheme index (1 to 8)");
  }
  SetValue(TextColor::Scheme(static_cast<presentation::SchemeColor>(index)));
  return {};
}

TextColor ColorFormat::Value() const { return frame_.body().FirstFont().color; }

void ColorFormat::SetValue(const TextColor& color) {
  // Paragraph ends are written too, so empty paragraphs and text typed later take the colour.
  frame_.body().ForEachFont([&](RunProperties& font) { font.color = color; });
}

// An unset size falls back to the frame's default_font_size().
double Font::Size() const { return frame_.body().FirstFont().size.value_or(frame_.default_font_size()); }

Status Font::SetSize(double points) {
  // The range test is negated so that NaN, which fails every comparison, is refused too.
  if (!(points >= 1 && points <= 4000)) {
    return Status::Failure(com::E_INVALIDARG, "Font.Size: " + std::to_string(points) +
                                                  " is outside the sizes a text can have (1 to 4000 points)");
  }
  frame_.body().ForEachFont([&](RunProperties& font) { font.size = points; });
  return {};
}

// An unset bold or italic reads as false.
bool Font::Bold() const { return frame_.body().FirstFont().bold.value_or(false); }
void Font::SetBold(bool on) {
  frame_.body().ForEachFont([&](RunProperties& font) { font.bold = on; });
}
bool Font::Italic() const { return frame_.body().FirstFont().italic.value_or(false); }
void Font::SetItalic(bool on) {
  frame_.body().ForEachFont([&](RunProperties& font) { font.italic = on; });
}

int ParagraphFormat::Alignment() const {
  // An inherited alignment reads as 1, left.
  return static_cast<int>(frame_.body().Alignment().value_or(ParagraphAlignment::Left));
}

Status ParagraphFormat::SetAlignment(int alignment) {
  if (!IsParagraphAlignment(alignment)) {
    return Status::Failure(com::E_INVALIDARG, "ParagraphFormat.Alignment: " + std::to_string(alignment) +
                                                  " is not a paragraph alignment (1 to 5)");
  }
  frame_.body().SetAlignment(static_cast<ParagraphAlignment>(alignment));
  return {};
}

std::u16string TextRange::Text() const { return com::Widen(frame_.body().Text()); }

void TextRange::SetText(std::u16string_view text) { frame_.body().SetText(com::Narrow(text)); }

Status TextRange::PasteSpecial(PasteDataType type) {
  clipboard::Clipboard& board = clipboard::ProcessClipboard();
  std::optional<std::string> payload;
  // The data is read while the session lives. A clipboard that cannot be opened fails before
  // anything changes.
  if (auto session = board.Open()) {
    payload = session->GetData(board.RegisterFormat(u"HTML Format"));
  } else {
    return Status::Failure(com::E_FAIL, "TextRange.PasteSpecial: the clipboard cannot be opened");
  }
  // Missing HTML data and a fragment that does not convert both lead to the failure below, with
  // the body untouched.
  std::optional<RichText> text = payload ? RichTextFromHtmlFormat(*payload) : std::nullopt;
  if (!text) {
    return Status::Failure(com::E_FAIL,
                           "TextRange.PasteSpecial: the clipboard is empty or holds nothing that can be pasted here");
  }
  // Text mode joins the lines with '\r' and goes through SetText, so all of it takes the first
  // character's font; every other type keeps the mark-up's formatting.
  if (type == PasteDataType::Text) {
    std::u16string plain;
    for (size_t i = 0; i < text->size(); ++i) {
      if (i > 0) plain += u'\r';
      plain += (*text)[i].PlainText();
    }
    SetText(plain);
  } else {
    frame_.body().SetRichText(*text);
  }
  // Selected only after a successful paste.
  Select();
  return {};
}

void TextRange::Select() {
  Shape& shape = frame_.shape();
  // The selection becomes of kind Text, on the shape's slide and the shape.
  shape.slide().presentation().selection().Set(Selection::Kind::Text, &shape.slide(), &shape);
}

}  // namespace tabulyx::office::presentation
