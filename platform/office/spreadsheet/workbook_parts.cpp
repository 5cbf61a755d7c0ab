#include "platform/office/spreadsheet/workbook_parts.h"

#include "platform/office/package/package_xml.h"
#include "platform/office/spreadsheet/cell_text_xml.h"
#include "platform/office/spreadsheet/font_xml.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::spreadsheet {
namespace {

using xml::XmlWriter;

std::string WithDeclaration(const xml::StringSink& sink) { return std::string(package::kXmlDeclaration) + sink.Utf8(); }

// Each run with its whole font; blanks inside a run are kept, since a run
// boundary often falls next to one ("<b>Base:</b> all").
void AppendRunsXml(std::string& out, const ShownRichString& runs) {
  for (const ShownRun& run : runs) {
    out += "<r>";
    AppendRunPropertiesXml(out, run.font);
    out += "<t xml:space=\"preserve\">";
    AppendCellTextXml(out, run.text);
    out += "</t></r>";
  }
}

}  // namespace

std::vector<DefinedName> FileDefinedNames(const Workbook& workbook) {
  std::vector<DefinedName> names = workbook.defined_names();
  for (size_t i = 0; i < workbook.worksheet_count(); ++i) {
    const Worksheet& sheet = workbook.worksheet(i);
    const PageSetup& setup = sheet.page_setup();
    if (!setup.title_rows && !setup.title_columns) continue;
    const std::string quoted = QuotedSheetName(sheet.name());
    std::string formula;
    if (setup.title_columns) {
      formula = quoted + "!$" + ColumnName(setup.title_columns->first) + ":$" + ColumnName(setup.title_columns->second);
    }
    if (setup.title_rows) {
      if (!formula.empty()) formula += ',';
      formula += quoted + "!$" + std::to_string(setup.title_rows->first) + ":$" + std::to_string(setup.title_rows->second);
    }
    names.push_back({"_xlnm.Print_Titles", formula, i});
  }
  return names;
}

std::string WorkbookPartXml(const Workbook& workbook, const std::vector<std::string>& sheet_relationships) {
  xml::StringSink sink;
  XmlWriter w(sink);
  w.StartElement("workbook");
  w.Attribute("xmlns", std::string_view("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
  w.Attribute("xmlns:r", std::string_view("http://schemas.openxmlformats.org/officeDocument/2006/relationships"));
  w.StartElement("bookViews");
  w.StartElement("workbookView");
  w.Attribute("activeTab", std::string_view(std::to_string(workbook.active_sheet())));
  w.EndElement("workbookView", XmlWriter::Empty::SelfClose);
  w.EndElement("bookViews");
  w.StartElement("sheets");
  for (size_t i = 0; i < workbook.worksheet_count(); ++i) {
    w.StartElement("sheet");
    w.Attribute("name", std::string_view(workbook.worksheet(i).name()));
    w.Attribute("sheetId", std::string_view(std::to_string(i + 1)));
    w.Attribute("r:id", std::string_view(sheet_relationships[i]));
    w.EndElement("sheet", XmlWriter::Empty::SelfClose);
  }
  w.EndElement("sheets");
  const std::vector<DefinedName> names = FileDefinedNames(workbook);
  if (!names.empty()) {
    w.StartElement("definedNames");
    for (const DefinedName& name : names) {
      w.StartElement("definedName");
      w.Attribute("name", std::string_view(name.name));
      // The position of the sheet in <sheets>, from 0.
      if (name.sheet) w.Attribute("localSheetId", std::string_view(std::to_string(*name.sheet)));
      w.Characters(std::string_view(name.formula));
      w.EndElement("definedName");
    }
    w.EndElement("definedNames");
  }
  // Cached values are written for every formula; Excel recalculates anyway.
  w.StartElement("calcPr");
  w.Attribute("calcId", std::string_view("124519"));
  w.Attribute("fullCalcOnLoad", std::string_view("1"));
  w.EndElement("calcPr", XmlWriter::Empty::SelfClose);
  w.EndElement("workbook");
  w.EndDocument();
  return WithDeclaration(sink);
}

std::string SharedStringsPartXml(const SharedStringTable& strings) {
  std::string out(package::kXmlDeclaration);
  const std::string count = std::to_string(strings.size());
  out += "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" + count +
         "\" uniqueCount=\"" + count + "\">";
  for (size_t i = 0; i < strings.size(); ++i) {
    const auto entry = strings.Entry(static_cast<std::uint32_t>(i));
    if (const auto* runs = std::get_if<ShownRichString>(&entry)) {
      out += "<si>";
      AppendRunsXml(out, *runs);
      out += "</si>";
      continue;
    }
    const std::string& text = *std::get<const std::string*>(entry);
    out += NeedsSpacePreserved(text) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
    AppendCellTextXml(out, text);
    out += "</t></si>";
  }
  out += "</sst>";
  return out;
}

std::string ThemePartXml() {
  // The Office colour scheme (charts without colours of their own take the
  // accents) and Arial as the theme's fonts.
  std::string colors;
  for (auto [name, rgb] : {std::pair{"dk2", "1F497D"}, {"lt2", "EEECE1"}, {"accent1", "4F81BD"}, {"accent2", "C0504D"},
                           {"accent3", "9BBB59"}, {"accent4", "8064A2"}, {"accent5", "4BACC6"}, {"accent6", "F79646"},
                           {"hlink", "0000FF"}, {"folHlink", "800080"}}) {
    colors += std::string("<a:") + name + "><a:srgbClr val=\"" + rgb + "\"/></a:" + name + ">";
  }
  std::string fill, line, effect;
  for (int i = 0; i < 3; ++i) {
    fill += "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
    line += "<a:ln w=\"9525\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>";
    effect += "<a:effectStyle><a:effectLst/></a:effectStyle>";
  }
  const std::string fonts = "<a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>";
  return std::string(package::kXmlDeclaration) +
         "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office Theme\">"
         "<a:themeElements><a:clrScheme name=\"Office\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
         "<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1>" +
         colors + "</a:clrScheme><a:fontScheme name=\"Office\"><a:majorFont>" + fonts + "</a:majorFont><a:minorFont>" +
         fonts + "</a:minorFont></a:fontScheme><a:fmtScheme name=\"Office\"><a:fillStyleLst>" + fill +
         "</a:fillStyleLst><a:lnStyleLst>" + line + "</a:lnStyleLst><a:effectStyleLst>" + effect +
         "</a:effectStyleLst><a:bgFillStyleLst>" + fill + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

std::string CorePropertiesXml() {
  return std::string(package::kXmlDeclaration) +
         "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<dc:creator>Tabulyx</dc:creator></cp:coreProperties>";
}

std::string AppPropertiesXml() {
  return std::string(package::kXmlDeclaration) +
         "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
         "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
         "<Application>Tabulyx</Application></Properties>";
}

}  // namespace tabulyx::office::spreadsheet
