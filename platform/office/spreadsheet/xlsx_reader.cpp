/*
 * Reads an .xlsx package into an XlsxWorkbook. ReadXlsx finds the workbook part through the
 * package's officeDocument relationship, reads the shared strings and styles first because sheet
 * cells refer into both by index, then reads each listed sheet, the defined names and oleSize.
 * Styles become CellFormats and NamedStyles; shared rich strings keep their runs unfinished until
 * ReadSheet knows the font of the cell showing them. Drawing and chart parts are kept as raw XML
 * text. Any failure returns at once, with the workbook partly filled.
 */
#include "platform/office/spreadsheet/xlsx_reader.h"

#include <cstdlib>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/office/package/package_reader.h"
#include "platform/office/package/part_name.h"
#include "platform/office/spreadsheet/cell_text_xml.h"
#include "platform/office/spreadsheet/column_width.h"
#include "platform/office/spreadsheet/font_xml.h"
#include "platform/office/spreadsheet/styles_part.h"
#include "platform/xml/dom.h"

namespace tabulyx::office::spreadsheet {
namespace {

using xml::Node;
using xml::NodeList;

// Children are matched by local name only, so elements are found whatever namespace prefix the
// file gives them.
NodeList Kids(Node node, std::string_view name) {
  return node.SelectNodes("*[local-name()='" + std::string(name) + "']");
}
Node Kid(Node node, std::string_view name) { return node.SelectSingleNode("*[local-name()='" + std::string(name) + "']"); }
std::string Attr(Node node, const char* name) { return com::Narrow(node.AttributeOr(name)); }
// An empty attribute gives the fallback; text that is not a number gives 0 through atoi, or
// through strtod in DoubleAttr.
int IntAttr(Node node, const char* name, int fallback = 0) {
  const std::string text = Attr(node, name);
  return text.empty() ? fallback : std::atoi(text.c_str());
}
double DoubleAttr(Node node, const char* name, double fallback = 0) {
  const std::string text = Attr(node, name);
  return text.empty() ? fallback : std::strtod(text.c_str(), nullptr);
}
// Once present, only "1" and "true" read as true; "0", "false" or any other text is false.
bool BoolAttr(Node node, const char* name, bool fallback) {
  const std::string text = Attr(node, name);
  return text.empty() ? fallback : text == "1" || text == "true";
}
// A font's on/off element (<b/>, <i val="0"/>, ...).
bool FlagOf(Node properties, std::string_view name) {
  // Present without val means on: <b/> is bold, <b val="0"/> is not, and a missing <b> is off.
  const Node flag = Kid(properties, name);
  return static_cast<bool>(flag) && BoolAttr(flag, "val", true);
}
// Only an eight-digit rgb counts; its first two hex digits are skipped and the other six become
// the colour, so FF1F4E79 gives 0x1F4E79. Any other colour reads as none.
Rgb ColorOf(Node color) {
  const std::string rgb = Attr(color, "rgb");
  if (rgb.size() != 8) return std::nullopt;
  return static_cast<std::uint32_t>(std::strtoul(rgb.c_str() + 2, nullptr, 16));
}

struct Styles {
  std::map<int, std::string> number_formats;
  std::vector<Font> fonts;
  std::vector<Rgb> fills;
  std::vector<Borders> borders;
  std::vector<CellFormat> style_formats;  // cellStyleXfs
  std::vector<CellFormat> cell_formats;   // cellXfs
  std::vector<std::string> style_names;   // by cellStyleXfs index
};

// Resolves one xf against the tables already read: a numFmtId found among the file's numFmts wins
// over a built-in code, and an id found in neither, or a font, fill or border id past its table,
// leaves the CellFormat's default.
CellFormat FormatOf(Node xf, const Styles& s) {
  CellFormat f;
  const int number_format = IntAttr(xf, "numFmtId");
  if (auto custom = s.number_formats.find(number_format); custom != s.number_formats.end()) f.number_format = custom->second;
  else if (std::string_view code = BuiltinNumberFormatCode(number_format); !code.empty()) f.number_format = code;
  if (size_t font = static_cast<size_t>(IntAttr(xf, "fontId")); font < s.fonts.size()) f.font = s.fonts[font];
  if (size_t fill = static_cast<size_t>(IntAttr(xf, "fillId")); fill < s.fills.size()) f.fill = s.fills[fill];
  if (size_t border = static_cast<size_t>(IntAttr(xf, "borderId")); border < s.borders.size()) f.borders = s.borders[border];
  f.style = IntAttr(xf, "xfId");
  if (Node a = Kid(xf, "alignment")) {
    const std::string h = Attr(a, "horizontal"), v = Attr(a, "vertical");
    f.alignment.horizontal = h == "left"     ? HorizontalAlignment::Left
                             : h == "center" ? HorizontalAlignment::Center
                             : h == "right"  ? HorizontalAlignment::Right
                                             : HorizontalAlignment::General;
    f.alignment.vertical = v == "center" ? VerticalAlignment::Center : v == "top" ? VerticalAlignment::Top : VerticalAlignment::Bottom;
    const int rotation = IntAttr(a, "textRotation");
    // textRotation above 90 becomes a negative angle: 135 gives 90 - 135 = -45, while 0 to 90 stay
    // as they are.
    f.alignment.orientation = rotation > 90 ? 90 - rotation : rotation;
    f.alignment.wrap = BoolAttr(a, "wrapText", false);
    f.alignment.indent = IntAttr(a, "indent");
    f.alignment.shrink = BoolAttr(a, "shrinkToFit", false);
  }
  return f;
}

// The tables must be read in this order: FormatOf looks up number formats, fonts, fills and
// borders by index, and cellStyles look up cellStyleXfs.
Status ReadStyles(std::string_view text, Styles& s, std::vector<NamedStyle>& named) {
  xml::Document doc;
  if (!doc.LoadUtf8(text)) return Status::Failure(com::E_FAIL, "xl/styles.xml is not well-formed");
  const Node root = doc.DocumentElement();
  for (Node n : Kids(Kid(root, "numFmts"), "numFmt")) s.number_formats[IntAttr(n, "numFmtId")] = Attr(n, "formatCode");
  for (Node n : Kids(Kid(root, "fonts"), "font")) {
    Font font;
    font.name = Attr(Kid(n, "name"), "val");
    font.size = DoubleAttr(Kid(n, "sz"), "val", 11);
    font.bold = FlagOf(n, "b");
    font.italic = FlagOf(n, "i");
    font.strike = FlagOf(n, "strike");
    font.underline = static_cast<bool>(Kid(n, "u")) && Attr(Kid(n, "u"), "val") != "none";
    font.color = ColorOf(Kid(n, "color"));
    font.position = FontPositionOf(Attr(Kid(n, "vertAlign"), "val"));
    s.fonts.push_back(font);
  }
  for (Node n : Kids(Kid(root, "fills"), "fill")) {
    const Node pattern = Kid(n, "patternFill");
    // Only solid fills keep a colour, taken from fgColor; every other pattern reads as no fill.
    s.fills.push_back(Attr(pattern, "patternType") == "solid" ? ColorOf(Kid(pattern, "fgColor")) : std::nullopt);
  }
  for (Node n : Kids(Kid(root, "borders"), "border")) {
    auto line = [&](const char* edge) {
      // An edge with any style attribute reads as Thin, whatever the style named; an edge without
      // one reads as None.
      return Attr(Kid(n, edge), "style").empty() ? BorderLine::None : BorderLine::Thin;
    };
    s.borders.push_back({line("left"), line("top"), line("bottom"), line("right")});
  }
  const NodeList style_xfs = Kids(Kid(root, "cellStyleXfs"), "xf");
  for (Node xf : style_xfs) s.style_formats.push_back(FormatOf(xf, s));
  for (Node xf : Kids(Kid(root, "cellXfs"), "xf")) s.cell_formats.push_back(FormatOf(xf, s));
  // style_names is sized to cellStyleXfs so a cell format's xfId indexes it directly; xfs named by
  // no cellStyle keep an empty name.
  s.style_names.resize(style_xfs.size());
  for (Node n : Kids(Kid(root, "cellStyles"), "cellStyle")) {
    const size_t xf = static_cast<size_t>(IntAttr(n, "xfId"));
    // A cellStyle pointing past cellStyleXfs is dropped, both from the names and from the named
    // styles.
    if (xf >= style_xfs.size()) continue;
    s.style_names[xf] = Attr(n, "name");
    NamedStyle style;
    style.name = Attr(n, "name");
    style.builtin = n.HasAttribute("builtinId");
    const Node x = style_xfs[xf];
    // An include flag absent from the style's xf counts as on.
    style.include_number = BoolAttr(x, "applyNumberFormat", true);
    style.include_font = BoolAttr(x, "applyFont", true);
    style.include_patterns = BoolAttr(x, "applyFill", true);
    style.include_border = BoolAttr(x, "applyBorder", true);
    style.include_alignment = BoolAttr(x, "applyAlignment", true);
    style.include_protection = BoolAttr(x, "applyProtection", true);
    style.format = s.style_formats[xf];
    named.push_back(style);
  }
  return {};
}

// A run of a shared rich text as the file has it: its font is finished
// against the cell showing it, since a run without properties takes the
// cell's font and one with properties may leave out its name or size.
struct StoredRun {
  std::string text;
  bool has_properties = false;
  std::optional<std::string> name;
  std::optional<double> size;
  Font flags;  // bold, italic, underline, strike, colour and position
};

struct StoredString {
  std::string text;
  std::vector<StoredRun> runs;  // empty for a plain text
};

// A run without rPr keeps has_properties false and later takes the cell's whole font; with rPr,
// name and size stay unset when their elements are absent.
StoredRun RunOf(Node r) {
  StoredRun run;
  run.text = DecodeCellText(Kid(r, "t").TextUtf8());
  const Node properties = Kid(r, "rPr");
  if (!properties) return run;
  run.has_properties = true;
  if (Node name = Kid(properties, "rFont")) run.name = Attr(name, "val");
  if (Node size = Kid(properties, "sz")) run.size = DoubleAttr(size, "val", 11);
  run.flags.bold = FlagOf(properties, "b");
  run.flags.italic = FlagOf(properties, "i");
  run.flags.strike = FlagOf(properties, "strike");
  const Node underline = Kid(properties, "u");
  run.flags.underline = static_cast<bool>(underline) && Attr(underline, "val") != "none";
  run.flags.color = ColorOf(Kid(properties, "color"));
  run.flags.position = FontPositionOf(Attr(Kid(properties, "vertAlign"), "val"));
  return run;
}

// Example: a run whose rPr holds only <b/>, shown in a cell whose font is named F, size 11 and
// red, becomes bold F at 11 with no colour, since the run's flags replace the cell font whole and
// only name and size fall back to it.
ShownRichString RunsIn(const std::vector<StoredRun>& stored, const Font& cell_font) {
  ShownRichString runs;
  for (const StoredRun& s : stored) {
    ShownRun run{s.text, cell_font};
    if (s.has_properties) {
      run.font = s.flags;
      run.font.name = s.name.value_or(cell_font.name);
      run.font.size = s.size.value_or(cell_font.size);
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

// Strings keep their file order, which is the index cells refer to. An si without runs takes its
// <t>; with runs, its text is the runs' texts joined.
Status ReadSharedStrings(std::string_view text, const std::string& part, std::vector<StoredString>& strings) {
  xml::Document doc;
  if (!doc.LoadUtf8(text)) return Status::Failure(com::E_FAIL, part + " is not well-formed");
  for (Node si : Kids(doc.DocumentElement(), "si")) {
    StoredString string;
    const NodeList runs = Kids(si, "r");
    if (runs.empty()) {
      string.text = DecodeCellText(Kid(si, "t").TextUtf8());
    } else {
      for (Node r : runs) string.runs.push_back(RunOf(r));
      for (const StoredRun& run : string.runs) string.text += run.text;
    }
    strings.push_back(std::move(string));
  }
  return {};
}

Status ReadSheet(package::PackageReader& package, const std::string& part, const std::vector<StoredString>& strings,
                 const Styles& styles, XlsxSheet& sheet) {
  std::string text;
  TABULYX_RETURN_IF_FAILED(package.ReadPart(part, text));
  xml::Document doc;
  if (!doc.LoadUtf8(text)) return Status::Failure(com::E_FAIL, part + " is not well-formed");
  const Node root = doc.DocumentElement();
  const Node format = Kid(root, "sheetFormatPr");
  sheet.default_row_height = DoubleAttr(format, "defaultRowHeight");
  if (format.HasAttribute("defaultColWidth")) {
    // Widths go from file width to whole pixels to characters, so they read back as Excel rounds
    // them.
    sheet.default_column_width = CharactersFromPixels(PixelsFromFileWidth(DoubleAttr(format, "defaultColWidth")));
  }
  for (Node col : Kids(Kid(root, "cols"), "col")) {
    // Only columns marked customWidth get a width; col elements without it are skipped.
    if (!BoolAttr(col, "customWidth", false)) continue;
    // Each column from min to max gets the width: min 2, max 4 sets columns 2, 3 and 4.
    for (int c = IntAttr(col, "min"); c <= IntAttr(col, "max"); ++c) {
      sheet.column_widths[c] = CharactersFromPixels(PixelsFromFileWidth(DoubleAttr(col, "width")));
    }
  }
  for (Node row : Kids(Kid(root, "sheetData"), "row")) {
    const int r = IntAttr(row, "r");
    if (row.HasAttribute("ht")) sheet.row_heights[r] = DoubleAttr(row, "ht");
    for (Node c : Kids(row, "c")) {
      // The reference is parsed as a range and its top-left cell used; a missing or unparsable one
      // fails the whole read.
      const std::optional<CellRange> at = ParseRangeAddress(Attr(c, "r"));
      if (!at) return Status::Failure(com::E_FAIL, part + ": a cell has no valid reference");
      XlsxCell cell;
      // A cell without s uses cellXfs 0; the format's xfId then gives the style name.
      const size_t xf = static_cast<size_t>(IntAttr(c, "s"));
      if (xf < styles.cell_formats.size()) {
        cell.format = styles.cell_formats[xf];
        const size_t style = static_cast<size_t>(cell.format.style);
        if (style < styles.style_names.size()) cell.style_name = styles.style_names[style];
      }
      const std::string type = Attr(c, "t");
      const Node v = Kid(c, "v");
      if (Node f = Kid(c, "f")) cell.formula = "=" + DecodeCellText(f.TextUtf8());
      // For t="s" the <v> is a shared-string index, and one past the table fails the read. The
      // cell gets the string's whole text and, for a rich string, its runs finished against the
      // cell's own font.
      if (type == "s" && v) {
        const size_t index = static_cast<size_t>(std::atoi(v.TextUtf8().c_str()));
        if (index >= strings.size()) return Status::Failure(com::E_FAIL, part + ": a shared string index is out of range");
        cell.value = CellValue::Text(strings[index].text);
        cell.runs = RunsIn(strings[index].runs, cell.format.font);
      } else if ((type == "str" || type == "inlineStr") && (v || Kid(c, "is"))) {
        cell.value = CellValue::Text(DecodeCellText(v ? v.TextUtf8() : Kid(c, "is").TextUtf8()));
      } else if (v) {
        cell.value = CellValue::Number(std::strtod(v.TextUtf8().c_str(), nullptr));
      }
      // A second cell with the same reference replaces the first.
      sheet.cells[{at->first_row, at->first_column}] = std::move(cell);
    }
  }
  for (Node m : Kids(Kid(root, "mergeCells"), "mergeCell")) {
    if (auto range = ParseRangeAddress(Attr(m, "ref"))) sheet.merges.push_back(*range);
  }
  const Node setup = Kid(root, "pageSetup");
  sheet.landscape = Attr(setup, "orientation") == "landscape";
  sheet.fit_to_page = BoolAttr(Kid(Kid(root, "sheetPr"), "pageSetUpPr"), "fitToPage", false);
  for (Node e : Kids(Kid(root, "ignoredErrors"), "ignoredError")) {
    if (!BoolAttr(e, "numberStoredAsText", false)) continue;
    const std::string sqref = Attr(e, "sqref");
    std::string_view refs = sqref;
    // sqref holds space-separated ranges, each expanded to every cell it covers: "A1 B2:C3" marks
    // A1 and the four cells of B2:C3. Pieces that do not parse are skipped.
    while (!refs.empty()) {
      const size_t space = refs.find(' ');
      if (auto range = ParseRangeAddress(refs.substr(0, space))) {
        for (int r = range->first_row; r <= range->last_row; ++r) {
          for (int col = range->first_column; col <= range->last_column; ++col) sheet.number_as_text_ignored.insert({r, col});
        }
      }
      refs = space == std::string_view::npos ? std::string_view() : refs.substr(space + 1);
    }
  }
  // The drawing and the charts it holds, as they are.
  std::vector<package::Relationship> relationships;
  TABULYX_RETURN_IF_FAILED(package.Relationships(part, relationships));
  // Only drawing relationships are followed; the drawing's XML is kept as it is, and the charts it
  // refers to are appended in its relationship order.
  for (const package::Relationship& r : relationships) {
    if (r.type != std::string(package::kOfficeDocumentRelationships) + "drawing") continue;
    const std::string drawing = package::ResolveTarget(part, r.target);
    TABULYX_RETURN_IF_FAILED(package.ReadPart(drawing, sheet.drawing_xml));
    std::vector<package::Relationship> drawing_relationships;
    TABULYX_RETURN_IF_FAILED(package.Relationships(drawing, drawing_relationships));
    for (const package::Relationship& d : drawing_relationships) {
      if (d.type != std::string(package::kOfficeDocumentRelationships) + "chart") continue;
      std::string chart;
      TABULYX_RETURN_IF_FAILED(package.ReadPart(package::ResolveTarget(drawing, d.target), chart));
      sheet.chart_xml.push_back(std::move(chart));
    }
  }
  return {};
}

}  // namespace

const XlsxCell* XlsxSheet::Cell(int row, int column) const {
  const auto at = cells.find({row, column});
  return at == cells.end() ? nullptr : &at->second;
}

// The first sheet whose name matches byte for byte; null when none does.
const XlsxSheet* XlsxWorkbook::Sheet(std::string_view name) const {
  for (const XlsxSheet& sheet : sheets) {
    if (sheet.name == name) return &sheet;
  }
  return nullptr;
}

Status ReadXlsx(std::string bytes, XlsxWorkbook& workbook) {
  // Reset first, so nothing from an earlier read survives.
  workbook = {};
  package::PackageReader package;
  TABULYX_RETURN_IF_FAILED(package.Open(std::move(bytes)));
  const std::string main = package.PackagePartOfType(std::string(package::kOfficeDocumentRelationships) + "officeDocument");
  if (main.empty()) return Status::Failure(com::E_FAIL, "The package has no workbook part");
  std::vector<package::Relationship> relationships;
  TABULYX_RETURN_IF_FAILED(package.Relationships(main, relationships));
  // The first relationship of the main part with that type, resolved against the workbook part;
  // empty when there is none, and the shared strings or styles are then skipped.
  auto target_of = [&](std::string_view kind) -> std::string {
    for (const package::Relationship& r : relationships) {
      if (r.type == std::string(package::kOfficeDocumentRelationships) + std::string(kind)) {
        return package::ResolveTarget(main, r.target);
      }
    }
    return {};
  };
  std::vector<StoredString> strings;
  if (std::string part = target_of("sharedStrings"); !part.empty()) {
    std::string text;
    TABULYX_RETURN_IF_FAILED(package.ReadPart(part, text));
    TABULYX_RETURN_IF_FAILED(ReadSharedStrings(text, part, strings));
  }
  Styles styles;
  if (std::string part = target_of("styles"); !part.empty()) {
    std::string text;
    TABULYX_RETURN_IF_FAILED(package.ReadPart(part, text));
    TABULYX_RETURN_IF_FAILED(ReadStyles(text, styles, workbook.styles));
  }
  std::string text;
  TABULYX_RETURN_IF_FAILED(package.ReadPart(main, text));
  xml::Document doc;
  if (!doc.LoadUtf8(text)) return Status::Failure(com::E_FAIL, main + " is not well-formed");
  const Node root = doc.DocumentElement();
  // The activeTab of the first workbookView; 0 when absent.
  workbook.active_sheet = static_cast<size_t>(IntAttr(Kid(Kid(root, "bookViews"), "workbookView"), "activeTab"));
  for (Node s : Kids(Kid(root, "sheets"), "sheet")) {
    XlsxSheet sheet;
    sheet.name = Attr(s, "name");
    // When several relationships share the sheet's id, the last one wins; a sheet without a part
    // fails the whole read.
    const std::string id = com::Narrow(s.AttributeOr("id"));
    std::string part;
    for (const package::Relationship& r : relationships) {
      if (r.id == id) part = package::ResolveTarget(main, r.target);
    }
    if (part.empty()) return Status::Failure(com::E_FAIL, "The sheet \"" + sheet.name + "\" has no part");
    TABULYX_RETURN_IF_FAILED(ReadSheet(package, part, strings, styles, sheet));
    workbook.sheets.push_back(std::move(sheet));
  }
  for (Node n : Kids(Kid(root, "definedNames"), "definedName")) {
    // The formula text is kept as it is; localSheetId, when present, is the index of the sheet the
    // name belongs to.
    DefinedName name{Attr(n, "name"), n.TextUtf8(), std::nullopt};
    if (n.HasAttribute("localSheetId")) name.sheet = static_cast<size_t>(IntAttr(n, "localSheetId"));
    workbook.defined_names.push_back(std::move(name));
  }
  if (Node ole = Kid(root, "oleSize")) workbook.ole_size = ParseRangeAddress(Attr(ole, "ref"));
  return {};
}

// Reads the whole file into memory, then parses it with ReadXlsx.
Status ReadXlsxFile(std::u16string_view path, XlsxWorkbook& workbook) {
  std::string bytes;
  if (!fs::ReadFile(path, bytes)) return Status::Failure(com::E_FAIL, "Cannot read \"" + com::Narrow(path) + "\"");
  return ReadXlsx(std::move(bytes), workbook);
}

}  // namespace tabulyx::office::spreadsheet
