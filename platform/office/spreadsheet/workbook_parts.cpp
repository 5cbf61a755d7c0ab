/*
 * Produces the XML text of the workbook part and the shared strings part of a spreadsheet package.
 * WorkbookPartXml streams elements through an XmlWriter into a StringSink and prepends the XML
 * declaration. It lists the sheets in workbook order, followed by the defined names that
 * FileDefinedNames gathers, which adds each sheet's print titles to the workbook's own names.
 * SharedStringsPartXml builds its text by direct concatenation and writes each table entry either
 * as runs with their fonts or as a single text element.
 */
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

// Works on a copy of the workbook's list, so print-title names appear only in the file and are
// never stored in the workbook.
std::vector<DefinedName> FileDefinedNames(const Workbook& workbook) {
  std::vector<DefinedName> names = workbook.defined_names();
  for (size_t i = 0; i < workbook.worksheet_count(); ++i) {
    const Worksheet& sheet = workbook.worksheet(i);
    const PageSetup& setup = sheet.page_setup();
    if (!setup.title_rows && !setup.title_columns) continue;
    const std::string quoted = QuotedSheetName(sheet.name());
    std::string formula;
    // Columns come before rows and are joined by a comma; a sheet that repeats only row 1 gives
    // the quoted name followed by "!$1:$1".
    if (setup.title_columns) {
      formula = quoted + "!$" + ColumnName(setup.title_columns->first) + ":$" + ColumnName(setup.title_columns->second);
    }
    if (setup.title_rows) {
      if (!formula.empty()) formula += ',';
      formula += quoted + "!$" + std::to_string(setup.title_rows->first) + ":$" + std::to_string(setup.title_rows->second);
    }
    // The name is local to sheet i, its position in the workbook, which is what localSheetId is
    // written from below.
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
  // The 0-based position of the active sheet picks the tab shown when the file opens.
  w.Attribute("activeTab", std::string_view(std::to_string(workbook.active_sheet())));
  w.EndElement("workbookView", XmlWriter::Empty::SelfClose);
  w.EndElement("bookViews");
  w.StartElement("sheets");
  for (size_t i = 0; i < workbook.worksheet_count(); ++i) {
    w.StartElement("sheet");
    w.Attribute("name", std::string_view(workbook.worksheet(i).name()));
    // sheetId is the 1-based position, so ids are unique and follow sheet order; r:id needs
    // sheet_relationships to hold an entry for every sheet.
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
  // Both count and uniqueCount are the table size, so neither reflects how many cells use each
  // string.
  const std::string count = std::to_string(strings.size());
  out += "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" + count +
         "\" uniqueCount=\"" + count + "\">";
  for (size_t i = 0; i < strings.size(); ++i) {
    const auto entry = strings.Entry(static_cast<std::uint32_t>(i));
    // An entry is either rich runs or a pointer to plain text; runs are written straight inside
    // <si>, with no <t> around them.
    if (const auto* runs = std::get_if<ShownRichString>(&entry)) {
      out += "<si>";
      AppendRunsXml(out, *runs);
      out += "</si>";
      continue;
    }
    const std::string& text = *std::get<const std::string*>(entry);
    // xml:space is added only when NeedsSpacePreserved says so, which keeps plain entries shorter.
    out += NeedsSpacePreserved(text) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
    AppendCellTextXml(out, text);
    out += "</t></si>";
  }
  out += "</sst>";
  return out;
}

}  // namespace tabulyx::office::spreadsheet
