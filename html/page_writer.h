// The page writer: what every part of an HTML page is written through. It
// wraps the XML writer with the page's text modes (plain, mark-up, empty
// as a non-breaking space), the cell helper and the page skeleton, and
// knows whether the page stands in the files folder (links climb "../").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "html/html_error.h"
#include "html/render_settings.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::html {

// How a text is written.
enum class TextMode {
  kPlain,         // escaped characters
  kMarkup,        // mark-up as it stands (after the safety filter); text that is not mark-up is escaped
  kPlainOrSpace,  // as kPlain; an empty text writes one non-breaking space
  kMarkupOrSpace, // as kMarkup; an empty text writes one non-breaking space
};

// Flag bits of the cell helper.
enum CellFlags : unsigned {
  kCellId = 1,            // the id may be written; the text is mark-up when UseFormattedLabels is on
  kCellNoContent = 2,     // an empty cell
  kCellSpaceWhenEmpty = 4,  // an empty text gives a non-breaking space; mark-up when UseFormattedLabels is on
  kCellMarkup = 8,        // the text is always mark-up
};

class PageWriter {
 public:
  // `sink` and `settings` must outlive the writer. Indentation follows
  // IndentOutput.
  PageWriter(xml::XmlSink& sink, const RenderSettings& settings, bool sub_page);

  // Starts an element with no attributes.
  void StartElement(std::string_view name);
  // Starts an element whose attributes follow; the start tag is finished by
  // the next content or element.
  void BeginStartTag(std::string_view name) { StartElement(name); }
  void Attribute(std::string_view name, std::u16string_view value);
  void Attribute(std::string_view name, std::int64_t value);
  // Ends the innermost element; only HTML void elements (br, hr, img, meta,
  // link, frame) are ever self-closed.
  void EndElement(std::string_view name);
  void Text(std::u16string_view text, TextMode mode);
  // The same for UTF-8 text (the document's cell values).
  void TextUtf8(std::string_view utf8, TextMode mode);
  void Comment(std::u16string_view text);

  // The cell helper: a td with colspan and rowspan when above 1, the class,
  // the id when allowed (kCellId and IncludeElementIDs), then the content
  // unless kCellNoContent.
  void Cell(unsigned flags, std::int64_t colspan, std::int64_t rowspan, std::u16string_view css_class,
            std::u16string_view id, std::u16string_view text);
  void CellUtf8(unsigned flags, std::int64_t colspan, std::int64_t rowspan, std::u16string_view css_class,
                std::u16string_view id, std::string_view utf8_text);

  // Everything written since the start, handed to the sink. The first
  // failure of the writer or the sink sticks: message 103 then.
  HtmlStatus Finish();
  HtmlStatus status() const;

  // Fragments: a part of this page written by another page writer (on
  // another thread) and spliced in, byte for byte as if written here.
  using Position = xml::XmlWriter::Position;
  // A writer for the fragment that goes at `at` of a page like this one.
  PageWriter(xml::XmlSink& sink, const RenderSettings& settings, bool sub_page, const Position& at);
  // Where the next content of this page goes.
  Position FragmentPosition() { return writer_.FragmentPosition(); }
  // What this fragment writer left behind (after Finish).
  xml::XmlWriter::FragmentEnd fragment_end() const { return writer_.fragment_end(); }
  // Splices in a fragment written at `at`, which must be FragmentPosition().
  void AppendFragment(std::string_view bytes, const xml::XmlWriter::FragmentEnd& end, const Position& at);

  bool sub_page() const { return sub_page_; }
  const RenderSettings& settings() const { return settings_; }

 private:
  void Check(com::HRESULT hr);
  template <class String>
  void WriteCell(unsigned flags, std::int64_t colspan, std::int64_t rowspan, std::u16string_view css_class,
                 std::u16string_view id, String text);

  xml::XmlWriter writer_;
  const RenderSettings& settings_;
  bool sub_page_;
  com::HRESULT failure_ = com::S_OK;
};

// Message: unexpected error while generating the output.
inline constexpr std::uint32_t kMsgOutputFailed = 103;

}  // namespace tabulyx::html
