/*
 * Builds the styles part from a workbook in two passes. The first pass gives each number format,
 * font, fill and border an id by pooling identical ones under a key in order of first use. It
 * handles named styles first and then every cell format, and keeps the four ids of each in an
 * XfIds. The second pass writes the pools, then one xf per named style and one per cell format
 * from those ids. Each xf therefore refers to the position at which its font, fill or border was
 * written.
 */
#include "platform/office/spreadsheet/styles_part.h"

#include <array>
#include <map>
#include <unordered_map>

#include "platform/office/package/package_xml.h"
#include "platform/office/spreadsheet/font_xml.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::spreadsheet {
namespace {

using xml::XmlWriter;

// Only these built-in ids are known. BuiltinNumberFormatId and BuiltinNumberFormatCode both search
// this table linearly.
constexpr struct {
  int id;
  std::string_view code;
} kBuiltinFormats[] = {{0, "General"},  {1, "0"},     {2, "0.00"},      {3, "#,##0"}, {4, "#,##0.00"},
                       {9, "0%"},       {10, "0.00%"}, {11, "0.00E+00"}, {49, "@"}};

// Each distinct font, fill and border once, in order of first use.
template <class T, class Key>
class Pool {
 public:
  // The new id is the vector size before the push, so an item's id is its position in items(). A
  // key seen before returns the first id, and the new value is dropped even if it differs.
  int Add(const T& value, const Key& key) {
    const auto [at, added] = index_.try_emplace(key, static_cast<int>(items_.size()));
    if (added) items_.push_back(value);
    return at->second;
  }
  const std::vector<T>& items() const { return items_; }

 private:
  std::vector<T> items_;
  std::map<Key, int> index_;
};

// Two fonts share a pool entry exactly when these strings match: name, size text, one letter per
// flag that is on, colour or "auto", and position. A '\x1f' byte sits after the name and after the
// colour.
std::string FontKey(const Font& f) {
  return f.name + '\x1f' + PointsText(f.size) + (f.bold ? "b" : "") + (f.italic ? "i" : "") + (f.underline ? "u" : "") +
         (f.strike ? "s" : "") + (f.color ? ArgbText(*f.color) : std::string("auto")) + '\x1f' +
         std::string(VerticalAlignValue(f.position));
}

void WriteFont(XmlWriter& w, const Font& font) {
  w.StartElement("font");
  auto value_element = [&](const char* name, std::string_view value) {
    w.StartElement(name);
    w.Attribute("val", value);
    w.EndElement(name, XmlWriter::Empty::SelfClose);
  };
  // On/off parts are written only when on, in Excel's order.
  for (auto [on, name] : {std::pair{font.bold, "b"}, {font.italic, "i"}, {font.strike, "strike"}, {font.underline, "u"}}) {
    if (!on) continue;
    w.StartElement(name);
    w.EndElement(name, XmlWriter::Empty::SelfClose);
  }
  if (font.position != FontPosition::Baseline) value_element("vertAlign", VerticalAlignValue(font.position));
  value_element("sz", PointsText(font.size));
  if (font.color) {
    w.StartElement("color");
    w.Attribute("rgb", std::string_view(ArgbText(*font.color)));
    w.EndElement("color", XmlWriter::Empty::SelfClose);
  }
  value_element("name", font.name);
  value_element("family", "2");  // swiss: a sans-serif face, as Arial is
  w.EndElement("font");
}

// A solid fill carries its colour as fgColor. The two reserved fills are passed no colour and
// write a bare patternFill.
void WriteFill(XmlWriter& w, std::string_view pattern, Rgb color) {
  w.StartElement("fill");
  w.StartElement("patternFill");
  w.Attribute("patternType", pattern);
  if (color) {
    w.StartElement("fgColor");
    w.Attribute("rgb", std::string_view(ArgbText(*color)));
    w.EndElement("fgColor", XmlWriter::Empty::SelfClose);
    w.StartElement("bgColor");
    w.Attribute("indexed", std::string_view("64"));
    w.EndElement("bgColor", XmlWriter::Empty::SelfClose);
  }
  w.EndElement("patternFill", XmlWriter::Empty::SelfClose);
  w.EndElement("fill");
}

void WriteBorder(XmlWriter& w, const Borders& b) {
  w.StartElement("border");
  // All five sides are always written, with diagonal always empty. Only Thin lines get a style and
  // colour, so any other BorderLine value writes as a side with no line.
  for (auto [name, line] : {std::pair{"left", b.left}, std::pair{"right", b.right}, std::pair{"top", b.top},
                            std::pair{"bottom", b.bottom}, std::pair{"diagonal", BorderLine::None}}) {
    w.StartElement(name);
    if (line == BorderLine::Thin) {
      w.Attribute("style", std::string_view("thin"));
      w.StartElement("color");
      w.Attribute("indexed", std::string_view("64"));  // automatic
      w.EndElement("color", XmlWriter::Empty::SelfClose);
    }
    w.EndElement(name, XmlWriter::Empty::SelfClose);
  }
  w.EndElement("border");
}

// Uses two bits per side (left, top, bottom and right, from bit 0 upward), so keys stay distinct
// only while each BorderLine value is below 4.
int BorderKey(const Borders& b) {
  return static_cast<int>(b.left) | (static_cast<int>(b.top) << 2) | (static_cast<int>(b.bottom) << 4) |
         (static_cast<int>(b.right) << 6);
}

void WriteAlignment(XmlWriter& w, const Alignment& a) {
  // A default alignment writes no element at all. Inside the element, each attribute is written
  // only when it differs from Excel's default.
  if (a == Alignment{}) return;
  w.StartElement("alignment");
  // These tables are indexed by enum value, so their order must follow the order of the
  // enumerators.
  static constexpr std::string_view kHorizontal[] = {"general", "left", "center", "right"};
  static constexpr std::string_view kVertical[] = {"bottom", "center", "top"};
  if (a.horizontal != HorizontalAlignment::General) w.Attribute("horizontal", kHorizontal[static_cast<int>(a.horizontal)]);
  if (a.vertical != VerticalAlignment::Bottom) w.Attribute("vertical", kVertical[static_cast<int>(a.vertical)]);
  // Downward angles are stored as 90 plus their size: -90 degrees is 180.
  if (a.orientation != 0) w.Attribute("textRotation", std::string_view(std::to_string(a.orientation > 0 ? a.orientation : 90 - a.orientation)));
  if (a.wrap) w.Attribute("wrapText", std::string_view("1"));
  if (a.indent > 0) w.Attribute("indent", std::string_view(std::to_string(a.indent)));
  if (a.shrink) w.Attribute("shrinkToFit", std::string_view("1"));
  w.EndElement("alignment", XmlWriter::Empty::SelfClose);
}

// The ids of one xf's number format, font, fill and border within their pools.
struct XfIds {
  int number_format, font, fill, border;
};

}  // namespace

int BuiltinNumberFormatId(std::string_view code) {
  // Codes that IsGeneralFormat accepts map to 0 before the table is searched.
  if (IsGeneralFormat(code)) return 0;
  for (const auto& builtin : kBuiltinFormats) {
    if (builtin.code == code) return builtin.id;
  }
  return -1;
}

std::string_view BuiltinNumberFormatCode(int id) {
  for (const auto& builtin : kBuiltinFormats) {
    if (builtin.id == id) return builtin.code;
  }
  return {};
}

std::string StylesPartXml(const Workbook& workbook) {
  const FormatTable& formats = workbook.formats();
  // Number formats, fonts, fills and borders of the named styles and of
  // every cell format, each once.
  std::vector<std::string> custom_formats;
  std::unordered_map<std::string, int> custom_ids;
  // Built-in codes keep their fixed ids. A custom code is numbered on first use, and the same code
  // always gets the same id.
  auto number_format_id = [&](const std::string& code) {
    if (int id = BuiltinNumberFormatId(code); id >= 0) return id;
    const auto [at, added] = custom_ids.try_emplace(code, 164 + static_cast<int>(custom_formats.size()));
    if (added) custom_formats.push_back(code);
    return at->second;
  };
  Pool<Font, std::string> fonts;
  Pool<Rgb, long long> fills;
  Pool<Borders, int> borders;
  // The first format's font is pooled before anything else so that it becomes font 0; this
  // requires formats to hold at least one entry.
  fonts.Add(formats[0].font, FontKey(formats[0].font));
  // Fills 0 and 1 are taken before any cell fill. A cell without a fill uses id 0, and real fills
  // start at 2.
  fills.Add(std::nullopt, -1);  // "none"
  fills.Add(std::nullopt, -2);  // "gray125", reserved by Excel
  borders.Add(Borders{}, 0);
  auto ids_of = [&](const CellFormat& f) {
    return XfIds{number_format_id(f.number_format), fonts.Add(f.font, FontKey(f.font)),
                 f.fill ? fills.Add(f.fill, *f.fill) : 0, borders.Add(f.borders, BorderKey(f.borders))};
  };
  // Named styles are pooled before cell formats, so their parts get the lowest ids. All pooling
  // ends before any XML is written, because each section's count needs the final sizes.
  std::vector<XfIds> style_ids, cell_ids;
  for (size_t i = 0; i < workbook.style_count(); ++i) style_ids.push_back(ids_of(workbook.style(static_cast<int>(i)).format));
  for (size_t i = 0; i < formats.size(); ++i) cell_ids.push_back(ids_of(formats[static_cast<std::uint32_t>(i)]));

  xml::StringSink sink;
  XmlWriter w(sink);
  auto count = [&](size_t n) { w.Attribute("count", std::string_view(std::to_string(n))); };
  w.StartElement("styleSheet");
  w.Attribute("xmlns", std::string_view("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
  if (!custom_formats.empty()) {
    w.StartElement("numFmts");
    count(custom_formats.size());
    for (size_t i = 0; i < custom_formats.size(); ++i) {
      w.StartElement("numFmt");
      w.Attribute("numFmtId", std::string_view(std::to_string(164 + i)));
      w.Attribute("formatCode", std::string_view(custom_formats[i]));
      w.EndElement("numFmt", XmlWriter::Empty::SelfClose);
    }
    w.EndElement("numFmts");
  }
  w.StartElement("fonts");
  count(fonts.items().size());
  for (const Font& font : fonts.items()) WriteFont(w, font);
  w.EndElement("fonts");
  w.StartElement("fills");
  count(fills.items().size());
  WriteFill(w, "none", std::nullopt);
  WriteFill(w, "gray125", std::nullopt);
  // Starts at 2 because items 0 and 1 are the placeholders written just above.
  for (size_t i = 2; i < fills.items().size(); ++i) WriteFill(w, "solid", fills.items()[i]);
  w.EndElement("fills");
  w.StartElement("borders");
  count(borders.items().size());
  for (const Borders& b : borders.items()) WriteBorder(w, b);
  w.EndElement("borders");

  // Writes one xf: the four pool ids, the parent style's position when given, then all six apply
  // flags in kApply's order, and then the alignment.
  auto write_xf = [&](const XfIds& ids, const Alignment& alignment, std::optional<int> style,
                      const std::array<bool, 6>& apply) {
    w.StartElement("xf");
    w.Attribute("numFmtId", std::string_view(std::to_string(ids.number_format)));
    w.Attribute("fontId", std::string_view(std::to_string(ids.font)));
    w.Attribute("fillId", std::string_view(std::to_string(ids.fill)));
    w.Attribute("borderId", std::string_view(std::to_string(ids.border)));
    if (style) w.Attribute("xfId", std::string_view(std::to_string(*style)));
    static constexpr const char* kApply[] = {"applyNumberFormat", "applyFont",      "applyFill",
                                             "applyBorder",       "applyAlignment", "applyProtection"};
    for (size_t i = 0; i < apply.size(); ++i) w.Attribute(kApply[i], std::string_view(apply[i] ? "1" : "0"));
    WriteAlignment(w, alignment);
    w.EndElement("xf", XmlWriter::Empty::SelfClose);
  };
  // A named style's apply flags are its Include flags.
  w.StartElement("cellStyleXfs");
  count(workbook.style_count());
  for (size_t i = 0; i < workbook.style_count(); ++i) {
    const NamedStyle& s = workbook.style(static_cast<int>(i));
    // A style that does not include alignment writes the default alignment, so no alignment
    // element appears.
    write_xf(style_ids[i], s.include_alignment ? s.format.alignment : Alignment{}, std::nullopt,
             {s.include_number, s.include_font, s.include_patterns, s.include_border, s.include_alignment,
              s.include_protection});
  }
  w.EndElement("cellStyleXfs");
  // A cell format applies what differs from its named style.
  w.StartElement("cellXfs");
  count(formats.size());
  for (size_t i = 0; i < formats.size(); ++i) {
    const CellFormat& f = formats[static_cast<std::uint32_t>(i)];
    const XfIds& mine = cell_ids[i];
    // f.style indexes both style_ids and the workbook's styles, so it must be below style_count().
    // Example: a cell whose font pooled as 3, under a style whose font is 0, gets applyFont 1. A
    // cell sharing all four ids and the alignment with its style gets all zeros, and protection is
    // never applied.
    const XfIds& base = style_ids[static_cast<size_t>(f.style)];
    const CellFormat& base_format = workbook.style(f.style).format;
    write_xf(mine, f.alignment, f.style,
             {mine.number_format != base.number_format, mine.font != base.font, mine.fill != base.fill,
              mine.border != base.border, !(f.alignment == base_format.alignment), false});
  }
  w.EndElement("cellXfs");
  w.StartElement("cellStyles");
  count(workbook.style_count());
  for (size_t i = 0; i < workbook.style_count(); ++i) {
    const NamedStyle& s = workbook.style(static_cast<int>(i));
    w.StartElement("cellStyle");
    w.Attribute("name", std::string_view(s.name));
    // The xfId is i because cellStyleXfs was written in this same style order.
    w.Attribute("xfId", std::string_view(std::to_string(i)));
    if (s.builtin) w.Attribute("builtinId", std::string_view("0"));
    w.EndElement("cellStyle", XmlWriter::Empty::SelfClose);
  }
  w.EndElement("cellStyles");
  w.StartElement("dxfs");
  count(0);
  w.EndElement("dxfs", XmlWriter::Empty::SelfClose);
  w.StartElement("tableStyles");
  count(0);
  w.EndElement("tableStyles", XmlWriter::Empty::SelfClose);
  w.EndElement("styleSheet");
  w.EndDocument();
  return std::string(package::kXmlDeclaration) + sink.Utf8();
}

}  // namespace tabulyx::office::spreadsheet
