// Page writing over the XML writer.
#include "html/page_writer.h"

#include <type_traits>

#include "html/markup_filter.h"
#include "platform/com/bstr.h"

namespace tabulyx::html {
namespace {

// Written in place of an empty text in the OrSpace modes, so the cell or element keeps its height
// instead of collapsing.
constexpr char16_t kNonBreakingSpace[] = u"\u00A0";

// HTML element names ignore case: "HR" is as void as "hr". Every element
// closed asks, mostly "td" and "tr", so the length picks the candidates.
bool IsVoidElement(std::string_view name) {
  // Folds each character of `name` to lower case with `| 0x20` before comparing; the switch has
  // already matched the lengths, so `name[i]` stays in range. For example, "HR" gives 'h','r' and
  // matches. "TD" has length 2 but is neither "br" nor "hr", so it is false.
  auto is = [&](std::string_view v) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] != (name[i] | 0x20)) return false;
    return true;
  };
  switch (name.size()) {
    case 2: return is("br") || is("hr");
    case 3: return is("img");
    case 4: return is("meta") || is("link");
    case 5: return is("frame");
    default: return false;
  }
}

}  // namespace

PageWriter::PageWriter(xml::XmlSink& sink, const RenderSettings& settings, bool sub_page)
    : writer_(sink, settings.indent_output), settings_(settings), sub_page_(sub_page) {}

PageWriter::PageWriter(xml::XmlSink& sink, const RenderSettings& settings, bool sub_page, const Position& at)
    : writer_(sink, settings.indent_output, at), settings_(settings), sub_page_(sub_page) {}

void PageWriter::AppendFragment(std::string_view bytes, const xml::XmlWriter::FragmentEnd& end, const Position& at) {
  // A failed splice is recorded like any other write failure, and Finish reports it later.
  Check(writer_.AppendFragment(bytes, end, at));
}

void PageWriter::Check(com::HRESULT hr) {
  // Keeps only the first failure; later failures leave it unchanged. Writing goes on after a
  // failure, and callers learn of it only through status() or Finish().
  if (com::Failed(hr) && com::Succeeded(failure_)) failure_ = hr;
}

void PageWriter::StartElement(std::string_view name) { Check(writer_.StartElement(name)); }

void PageWriter::Attribute(std::string_view name, std::u16string_view value) { Check(writer_.Attribute(name, value)); }

void PageWriter::Attribute(std::string_view name, std::int64_t value) {
  Check(writer_.Attribute(name, std::to_string(value)));
}

void PageWriter::EndElement(std::string_view name) {
  // Only void elements become self-closing tags such as "<br/>". Every other element is given an
  // end tag, so an empty cell comes out as "<td></td>".
  Check(writer_.EndElement(name, IsVoidElement(name) ? xml::XmlWriter::Empty::SelfClose
                                                     : xml::XmlWriter::Empty::EndTag));
}

void PageWriter::Text(std::u16string_view text, TextMode mode) {
  const bool space_when_empty = mode == TextMode::kPlainOrSpace || mode == TextMode::kMarkupOrSpace;
  if (text.empty()) {
    // In kPlain and kMarkup an empty text writes nothing at all.
    if (space_when_empty) Check(writer_.Characters(std::u16string_view(kNonBreakingSpace)));
    return;
  }
  // Text without any of "<", ">" and "&" reads the same as mark-up and as
  // plain text: no filtering needed (most texts, every plain number).
  const bool plain = text.find_first_of(u"<>&") == std::u16string_view::npos;
  if (!plain && (mode == TextMode::kMarkup || mode == TextMode::kMarkupOrSpace)) {
    // If the filter rejects the text as not well-formed, control falls through to the escaped
    // write below. The text still appears, as literal characters.
    if (auto safe = FilterMarkup(text)) {
      Check(writer_.RawCharacters(*safe));
      return;
    }
  }
  Check(writer_.Characters(text));
}

// Text without "<", ">" or "&" never needs the filter, so it skips the UTF-16 conversion. Only
// text such as "A & B" is widened and handed to Text.
void PageWriter::TextUtf8(std::string_view utf8, TextMode mode) {
  // Plain text is written straight from UTF-8; only mark-up, which the
  // safety filter reads in UTF-16, is widened.
  if (utf8.find_first_of("<>&") == std::string_view::npos) {
    // An empty UTF-8 text has none of the three characters, so the empty case is settled here
    // rather than in Text.
    if (!utf8.empty()) {
      Check(writer_.Characters(utf8));
    } else if (mode == TextMode::kPlainOrSpace || mode == TextMode::kMarkupOrSpace) {
      Check(writer_.Characters(std::u16string_view(kNonBreakingSpace)));
    }
    return;
  }
  Text(std::u16string_view(com::Widen(utf8)), mode);
}

void PageWriter::Comment(std::u16string_view text) { Check(writer_.Comment(text)); }

void PageWriter::Cell(unsigned flags, std::int64_t colspan, std::int64_t rowspan, std::u16string_view css_class,
                      std::u16string_view id, std::u16string_view text) {
  WriteCell(flags, colspan, rowspan, css_class, id, text);
}

void PageWriter::CellUtf8(unsigned flags, std::int64_t colspan, std::int64_t rowspan, std::u16string_view css_class,
                          std::u16string_view id, std::string_view utf8_text) {
  WriteCell(flags, colspan, rowspan, css_class, id, utf8_text);
}

template <class String>
void PageWriter::WriteCell(unsigned flags, std::int64_t colspan, std::int64_t rowspan, std::u16string_view css_class,
                           std::u16string_view id, String text) {
  StartElement("td");
  // A span of 0 or 1 writes no attribute, since 1 is the HTML default.
  if (colspan > 1) Attribute("colspan", colspan);
  if (rowspan > 1) Attribute("rowspan", rowspan);
  if (!css_class.empty()) Attribute("class", css_class);
  // The id needs the cell to ask for it, the IncludeElementIDs setting and a non-empty id; all
  // three must hold.
  if ((flags & kCellId) && settings_.include_element_ids && !id.empty()) Attribute("id", id);
  if (!(flags & kCellNoContent)) {
    // For example, with kCellSpaceWhenEmpty and UseFormattedLabels on, an empty text gives
    // kMarkupOrSpace and writes a non-breaking space. With kCellId and UseFormattedLabels off, the
    // mode is kPlain unless kCellMarkup is set.
    const bool formatted = settings_.use_formatted_labels && (flags & (kCellId | kCellSpaceWhenEmpty));
    const bool markup = formatted || (flags & kCellMarkup);
    const bool space = flags & kCellSpaceWhenEmpty;
    const TextMode mode = markup ? (space ? TextMode::kMarkupOrSpace : TextMode::kMarkup)
                                 : (space ? TextMode::kPlainOrSpace : TextMode::kPlain);
    // Chosen at compile time, so CellUtf8 keeps its text in UTF-8 and Cell keeps UTF-16.
    if constexpr (std::is_same_v<String, std::string_view>) {
      TextUtf8(text, mode);
    } else {
      Text(text, mode);
    }
  }
  EndElement("td");
}

HtmlStatus PageWriter::status() const {
  if (com::Succeeded(failure_)) return std::nullopt;
  // Any failure maps to message 103 with no arguments; the recorded code is kept.
  return HtmlError{failure_, kMsgOutputFailed, {}};
}

HtmlStatus PageWriter::Finish() {
  // A failure from ending the document is recorded before status is read, so Finish reports it
  // too.
  Check(writer_.EndDocument());
  return status();
}

}  // namespace tabulyx::html
