// Small pieces shared by the chart part writers: namespaces, value
// elements (<c:x val=".."/>), numbers as DrawingML writes them, rich text,
// and the template fragments written back in place.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/office/drawingml/chart.h"
#include "platform/office/drawingml/chart_look.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::drawingml {

inline constexpr std::string_view kChartNamespace = "http://schemas.openxmlformats.org/drawingml/2006/chart";
inline constexpr std::string_view kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A whole part: the XML declaration, then the root element `root` with the
// a:, c: and r: prefixes declared (and `more_namespaces`, "xmlns:x" -> URI),
// its content written by `content`.
std::string PartXml(std::string_view root, const std::vector<std::pair<std::string_view, std::string_view>>& more_namespaces,
                    const std::function<void(xml::XmlWriter&)>& content);

// A number in its shortest exact form ("0.25", "1e+20").
std::string NumberText(double value);

// <name val="value"/>
void WriteValue(xml::XmlWriter& w, std::string_view name, std::string_view value);
void WriteValue(xml::XmlWriter& w, std::string_view name, long long value);
void WriteBool(xml::XmlWriter& w, std::string_view name, bool value);

// Writes the template's element `name` when it brought one; true if it did.
bool WriteFragment(xml::XmlWriter& w, const Fragments& fragments, const std::string& name);
// The template's element, else <name val="fallback"/>.
void WriteFragmentOr(xml::XmlWriter& w, const Fragments& fragments, const std::string& name,
                     std::string_view fallback);

// <c:rich> with one paragraph per line of `text` (lines end at CR, LF or
// CR LF), in `font` when given.
void WriteRichText(xml::XmlWriter& w, std::string_view text, const std::optional<TextFont>& font);

// <c:title>: our text (none: Excel's automatic title) in the template's
// title formatting.
void WriteTitle(xml::XmlWriter& w, std::string_view text, const std::optional<TextFont>& font,
                const Fragments& look);

}  // namespace tabulyx::office::drawingml
