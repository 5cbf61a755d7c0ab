/*
 * Writes the XML text that the chart part writers share. PartXml wraps a caller's content callback
 * in a root element with the a:, c: and r: prefixes declared. The value, fragment, rich-text and
 * title writers each emit one element into an XmlWriter the caller already has open. Fragments are
 * template elements held as finished XML text and written raw, so WriteFragmentOr lets the
 * template's own element take the place of a default value element.
 */
#include "platform/office/drawingml/chart_xml.h"

#include <charconv>
#include <cmath>

#include "platform/office/package/package_xml.h"

namespace tabulyx::office::drawingml {

std::string PartXml(std::string_view root, const std::vector<std::pair<std::string_view, std::string_view>>& more_namespaces,
                    const std::function<void(xml::XmlWriter&)>& content) {
  xml::StringSink sink;
  sink.Write(package::kXmlDeclaration);
  xml::XmlWriter w(sink);
  w.StartElement(root);
  // All namespace attributes go out before `content` runs, because attributes can only follow
  // StartElement and must precede any child.
  for (const auto& [name, uri] : more_namespaces) w.Attribute(name, uri);
  w.Attribute("xmlns:a", kDrawingNamespace);
  w.Attribute("xmlns:c", kChartNamespace);
  w.Attribute("xmlns:r", kRelationshipsNamespace);
  content(w);
  w.EndElement(root, xml::XmlWriter::Empty::SelfClose);
  w.EndDocument();
  return sink.Utf8();
}

std::string NumberText(double value) {
  // std::to_chars would write "-0" for negative zero. Since -0 == 0 is true, both zeros give "0".
  if (value == 0) return "0";  // also for -0
  char buffer[32];
  // With no format argument, to_chars gives the shortest text that reads back as the same double,
  // and that always fits in 32 characters.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

void WriteValue(xml::XmlWriter& w, std::string_view name, std::string_view value) {
  w.StartElement(name);
  w.Attribute("val", value);
  w.EndElement(name, xml::XmlWriter::Empty::SelfClose);
}

void WriteValue(xml::XmlWriter& w, std::string_view name, long long value) {
  // The std::to_string temporary lives until the end of the full expression, so the view stays
  // valid for the whole call.
  WriteValue(w, name, std::string_view(std::to_string(value)));
}

void WriteBool(xml::XmlWriter& w, std::string_view name, bool value) {
  WriteValue(w, name, std::string_view(value ? "1" : "0"));
}

bool WriteFragment(xml::XmlWriter& w, const Fragments& fragments, const std::string& name) {
  auto found = fragments.find(name);
  if (found == fragments.end()) return false;
  // Written without escaping, so the fragment must already be well-formed XML that uses the
  // prefixes declared around it.
  w.RawCharacters(std::string_view(found->second));
  return true;
}

void WriteFragmentOr(xml::XmlWriter& w, const Fragments& fragments, const std::string& name,
                     std::string_view fallback) {
  // `name` is a local name. For example, "overlay" with fallback "0" gives <c:overlay val="0"/>
  // when the template brought none.
  if (!WriteFragment(w, fragments, name)) WriteValue(w, "c:" + name, fallback);
}

namespace {

void WriteRunProperties(xml::XmlWriter& w, std::string_view element, const TextFont& font) {
  w.StartElement(element);
  // DrawingML sizes are in hundredths of a point: 10.5 pt becomes "1050". A size of zero or less
  // omits sz.
  if (font.size > 0) w.Attribute("sz", std::string_view(std::to_string(std::lround(font.size * 100))));
  // b is always written, so a template's bold is switched off explicitly when the font is not
  // bold.
  w.Attribute("b", std::string_view(font.bold ? "1" : "0"));
  if (!font.name.empty()) {
    w.StartElement("a:latin");
    w.Attribute("typeface", font.name);
    w.EndElement("a:latin", xml::XmlWriter::Empty::SelfClose);
  }
  w.EndElement(element, xml::XmlWriter::Empty::SelfClose);
}

void WriteParagraph(xml::XmlWriter& w, std::string_view line, const std::optional<TextFont>& font) {
  w.StartElement("a:p");
  // The font goes on both the paragraph default (defRPr) and the run (rPr).
  if (font) {
    w.StartElement("a:pPr");
    WriteRunProperties(w, "a:defRPr", *font);
    w.EndElement("a:pPr");
  }
  // An empty line still yields an <a:p>, just without a run, so blank lines keep their place.
  if (!line.empty()) {
    w.StartElement("a:r");
    if (font) WriteRunProperties(w, "a:rPr", *font);
    w.StartElement("a:t");
    w.Characters(line);
    w.EndElement("a:t");
    w.EndElement("a:r");
  }
  w.EndElement("a:p");
}

}  // namespace

void WriteRichText(xml::XmlWriter& w, std::string_view text, const std::optional<TextFont>& font) {
  w.StartElement("c:rich");
  w.StartElement("a:bodyPr");
  w.EndElement("a:bodyPr", xml::XmlWriter::Empty::SelfClose);
  w.StartElement("a:lstStyle");
  w.EndElement("a:lstStyle", xml::XmlWriter::Empty::SelfClose);
  size_t start = 0;
  while (true) {
    // Example: "A\r\nB\nC". The first end is at 1, and "\r\n" there moves start to 3. The next end
    // is at 4, moving start to 5. "C" reaches npos, giving three paragraphs. Empty text gives one
    // empty paragraph, and a trailing newline gives a final empty one.
    size_t end = text.find_first_of("\r\n", start);
    WriteParagraph(w, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), font);
    if (end == std::string_view::npos) break;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  w.EndElement("c:rich");
}

void WriteTitle(xml::XmlWriter& w, std::string_view text, const std::optional<TextFont>& font,
                const Fragments& look) {
  w.StartElement("c:title");
  // Empty text writes no c:tx at all, rather than an empty rich text.
  if (!text.empty()) {
    w.StartElement("c:tx");
    WriteRichText(w, text, font);
    w.EndElement("c:tx");
  }
  // Layout, overlay, spPr and txPr follow in the c:title schema order. Overlay is the only one
  // written even without a template.
  WriteFragment(w, look, "layout");
  WriteFragmentOr(w, look, "overlay", "0");
  WriteFragment(w, look, "spPr");
  WriteFragment(w, look, "txPr");
  w.EndElement("c:title");
}

}  // namespace tabulyx::office::drawingml
