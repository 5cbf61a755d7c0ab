// The written grid read back as XML: rows, cells, classes, spans, ids and texts of the worked example and the edge cases.
#include "html/grid_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/loader.h"
#include "platform/com/bstr.h"
#include "platform/xml/dom.h"

namespace tabulyx::html {
namespace {

// An element of a test variable; `attrs` are extra Element attributes.
struct El {
  // Used as the Name and, with an "L" prefix, as the Label, so element M shows as "LM".
  std::string name;
  // Extra attribute text placed inside the Element tag.
  std::string attrs = "";
  // Become SubElements of this element and a matching SubElementHeadings list.
  std::vector<El> subs = {};
  // Extra attribute text placed inside this element's Heading tag, such as HeadingId or
  // IsSortedOn.
  std::string heading_attrs = "";
};

void AppendElements(std::string& out, const std::vector<El>& elements) {
  for (const El& e : elements) {
    // The space before ">" is written even when attrs is empty. Later tests search for
    // "Label=\"LM\" " and "Label=\"LM\" >" to edit the text.
    out += "<Element Name=\"" + e.name + "\" Label=\"L" + e.name + "\" " + e.attrs + ">";
    if (!e.subs.empty()) {
      out += "<SubElements>";
      AppendElements(out, e.subs);
      out += "</SubElements>";
    }
    out += "</Element>";
  }
}

// Mirrors AppendElements, so each element gets one heading in the same order and nesting.
void AppendHeadings(std::string& out, const std::vector<El>& elements) {
  for (const El& e : elements) {
    out += "<Heading Name=\"" + e.name + "\" " + e.heading_attrs + ">";
    if (!e.subs.empty()) {
      out += "<SubElementHeadings>";
      AppendHeadings(out, e.subs);
      out += "</SubElementHeadings>";
    }
    out += "</Heading>";
  }
}

// A root axis holding one variable with these elements (none: no axis).
std::string RootAxis(const std::string& root, const std::string& variable, const std::vector<El>& elements) {
  // An empty list writes no axis at all, so a table can have only a top, only a side, or neither.
  if (elements.empty()) return "";
  // The variable's label is "Var " plus its name, which the axis label cells show when labels are
  // used.
  std::string out = "<Axis Name=\"" + root + "\"><AxisHeadings><Heading Name=\"" + variable +
                    "\"/></AxisHeadings><SubAxes><Axis Name=\"" + variable + "\" Label=\"Var " + variable +
                    "\"><Elements>";
  AppendElements(out, elements);
  out += "</Elements><ElementHeadings>";
  AppendHeadings(out, elements);
  return out + "</ElementHeadings></Axis></SubAxes></Axis>";
}

// A document of one table: side variable A, top variable G, the cell item
// types given, one value row per entry of `rows` (its c1.. attributes).
std::string TableXml(const std::vector<El>& side, const std::vector<El>& top, const std::vector<std::string>& items,
                     const std::vector<std::string>& rows) {
  // With no rows the table is marked unpopulated.
  std::string out = "<Document><Tables><Table Name=\"T\" IsPopulated=\"" + std::string(rows.empty() ? "false" : "true") +
                    "\"><Axes>" + RootAxis("Side", "A", side) + RootAxis("Top", "G", top) + "</Axes><CellItems>";
  for (const auto& item : items) out += "<CellItem Type=\"" + item + "\"/>";
  out += "</CellItems><CellValues><Layer>";
  // Rows are named r0, r1 and so on; the caller's attribute text supplies the c1.. values in
  // column order.
  for (size_t r = 0; r < rows.size(); ++r) out += "<row name=\"r" + std::to_string(r) + "\" " + rows[r] + "/>";
  return out + "</Layer></CellValues></Table></Tables></Document>";
}

// formatted sets use_formatted_labels at load time. It must match the render settings' flag, as it
// does in RenderXml.
std::unique_ptr<document::Document> Load(const std::string& xml, bool formatted = false) {
  auto loaded = document::LoadDocument(com::Widen(xml), {.use_formatted_labels = formatted});
  EXPECT_TRUE(loaded.document) << (loaded.error ? "load failed" : "");
  return std::move(loaded.document);
}

std::string ReadExample(const std::string& name) {
  // Opened in binary, so the bytes reach the loader unchanged. A missing file gives an empty
  // string.
  std::ifstream in(std::string(TABULYX_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Unindented output keeps layout whitespace out of the cells, so parsed texts compare exactly.
RenderSettings Compact() {
  RenderSettings settings;
  settings.indent_output = false;
  return settings;
}

// The grid of the document's table `index`, parsed back.
struct Grid {
  // Empty when writing succeeded; dom is parsed only in that case.
  HtmlStatus status;
  std::string html;
  xml::Document dom;

  // "class[colspan,rowspan]=text" of each cell of each row ("" for 1).
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (xml::Node tr : dom.SelectNodes("/table/tr")) {
      std::string row;
      for (xml::Node td : tr.SelectNodes("td")) {
        if (!row.empty()) row += " | ";
        row += com::Narrow(td.AttributeOr("class"));
        // A missing colspan or rowspan counts as "1". The span is printed only when either one
        // differs.
        const auto colspan = com::Narrow(td.AttributeOr("colspan", u"1"));
        const auto rowspan = com::Narrow(td.AttributeOr("rowspan", u"1"));
        if (colspan != "1" || rowspan != "1") row += "[" + colspan + "," + rowspan + "]";
        std::string text = td.TextUtf8();
        // Empty cells are written as a single non-breaking space (UTF-8 C2 A0). It is shown as "_"
        // so the expected strings stay readable.
        if (text == "\xC2\xA0") text = "_";  // the non-breaking space
        if (!text.empty()) row += "=" + text;
      }
      rows.push_back(row);
    }
    return rows;
  }
};

// The writer is finished before the sink is read, so the HTML is complete. A failed write leaves
// dom unparsed, and callers must not query it then.
Grid Render(const document::Document& doc, const RenderSettings& settings, size_t index = 0) {
  xml::StringSink sink;
  PageWriter writer(sink, settings, false);
  Grid grid;
  grid.status = WriteTableGrid(doc, doc.tables[index], writer);
  // The writer's own status is ignored here; only the grid's status is kept.
  writer.Finish();
  grid.html = sink.Utf8();
  if (!grid.status) {
    auto parsed = grid.dom.LoadUtf8(grid.html);
    EXPECT_TRUE(parsed) << parsed.Describe() << "\n" << grid.html;
  }
  return grid;
}

Grid RenderXml(const std::string& xml, const RenderSettings& settings = Compact()) {
  auto doc = Load(xml, settings.use_formatted_labels);
  return Render(*doc, settings);
}

// Two plain top elements whose labels read "LM" and "LN".
const std::vector<El> kAB = {{"M"}, {"N"}};

// Top variable G has elements M and N; side variable A has elements E and F, each with Count and
// ColPercent rows. The corner spans two columns and two rows, matching the side's indent and
// element columns and the top's label and element rows. With a horizontal side axis the side label
// takes its own row across all 4 columns. The indent cell below it spans 4 rows: 2 elements times
// 2 items.
TEST(GridWriterTest, WorkedExampleWithHorizontalSideAxis) {
  auto doc = Load(ReadExample("html_worked_example.xml"));
  Grid grid = Render(*doc, Compact());
  ASSERT_FALSE(grid.status);
  EXPECT_EQ(grid.dom.SelectSingleNode("/table/@cellpadding").Text(), u"0");
  EXPECT_EQ(grid.dom.SelectSingleNode("/table/@cellspacing").Text(), u"0");
  // The first cell item row of each side element is CellTop and the last is CellBottom.
  const std::vector<std::string> expected = {
      "None[2,2]=_ | Axis AxisLabelTop[2,1]=Variable G",
      "Axis AxisElementTop AxisElementCategory=Element M | Axis AxisElementTop AxisElementCategory=Element N",
      "HorizontalSpacer",
      "Axis AxisLabelHorizontalSide[4,1]=Variable A",
      "Axis AxisLabelIndentSide[1,4]=_ | Axis AxisElementSide AxisElementCategory[1,2]=Element E"
      " | Cell CellTop CellItemCount CellElementCategory=10 | Cell CellTop CellItemCount CellElementCategory=12",
      "Cell CellBottom CellItemColPercent CellElementCategory=50%"
      " | Cell CellBottom CellItemColPercent CellElementCategory=40%",
      "Axis AxisElementSide AxisElementCategory[1,2]=Element F"
      " | Cell CellTop CellItemCount CellElementCategory=10 | Cell CellTop CellItemCount CellElementCategory=18",
      "Cell CellBottom CellItemColPercent CellElementCategory=50%"
      " | Cell CellBottom CellItemColPercent CellElementCategory=60%",
  };
  EXPECT_EQ(grid.Rows(), expected);
  EXPECT_EQ(grid.dom.Root().CountNodes("//td[@id]"), 0u);  // ids are off by default
}

// A vertical side axis moves the side label into a column beside the elements, spanning their 4
// rows. A VerticalSpacer spanning all 7 rows (2 header rows, the spacer row and 4 value rows) is
// added after the corner.
TEST(GridWriterTest, WorkedExampleWithVerticalSideAxis) {
  auto doc = Load(ReadExample("html_worked_example.xml"));
  RenderSettings settings = Compact();
  settings.horizontal_side_axis = false;
  Grid grid = Render(*doc, settings);
  ASSERT_FALSE(grid.status);
  const std::vector<std::string> expected = {
      "None[2,2]=_ | VerticalSpacer[1,7] | Axis AxisLabelTop[2,1]=Variable G",
      "Axis AxisElementTop AxisElementCategory=Element M | Axis AxisElementTop AxisElementCategory=Element N",
      "HorizontalSpacer",
      "Axis AxisLabelSide[1,4]=Variable A | Axis AxisElementSide AxisElementCategory[1,2]=Element E"
      " | Cell CellTop CellItemCount CellElementCategory=10 | Cell CellTop CellItemCount CellElementCategory=12",
      "Cell CellBottom CellItemColPercent CellElementCategory=50%"
      " | Cell CellBottom CellItemColPercent CellElementCategory=40%",
      "Axis AxisElementSide AxisElementCategory[1,2]=Element F"
      " | Cell CellTop CellItemCount CellElementCategory=10 | Cell CellTop CellItemCount CellElementCategory=18",
      "Cell CellBottom CellItemColPercent CellElementCategory=50%"
      " | Cell CellBottom CellItemColPercent CellElementCategory=60%",
  };
  EXPECT_EQ(grid.Rows(), expected);
}

// A top heading id is the variable name, with the element in braces for element cells. Side ids
// start with "*". A value cell joins the top path, the side path and the cell item type with "*".
TEST(GridWriterTest, IdsNameTheHeadingPathsOfEveryCell) {
  auto doc = Load(ReadExample("html_worked_example.xml"));
  RenderSettings settings = Compact();
  settings.include_element_ids = true;
  Grid grid = Render(*doc, settings);
  ASSERT_FALSE(grid.status);
  for (const char* id : {"G", "G{M}", "G{N}", "*A", "*A{E}", "*A{F}", "G{M}*A{E}*Count", "G{N}*A{F}*ColPercent"}) {
    EXPECT_EQ(grid.dom.Root().CountNodes(std::string("//td[@id='") + id + "']"), 1u) << id;
  }
  // Corner, spacer and indent cells have none.
  EXPECT_EQ(grid.dom.Root().CountNodes("//td[@id]"), 6u + 8u);
  // Nested variables chain their paths: H under element M of G.
  const std::string nested =
      "<Document><Tables><Table Name=\"T\"><Axes>" + RootAxis("Side", "A", {{"E"}}) +
      "<Axis Name=\"Top\"><AxisHeadings><Heading Name=\"G\"/></AxisHeadings><SubAxes>"
      "<Axis Name=\"G\"><SubAxes><Axis Name=\"H\"><Elements><Element Name=\"X\"/></Elements>"
      "<ElementHeadings><Heading Name=\"X\"/></ElementHeadings></Axis></SubAxes>"
      "<AxisHeadings><Heading Name=\"H\"/></AxisHeadings><Elements><Element Name=\"M\"/></Elements>"
      "<ElementHeadings><Heading Name=\"M\"/></ElementHeadings></Axis></SubAxes></Axis></Axes>"
      "</Table></Tables></Document>";
  Grid chained = RenderXml(nested, settings);
  // ">" joins a nested variable's path onto the path of the parent element it sits under.
  EXPECT_EQ(chained.dom.Root().CountNodes("//td[@id='G{M}>H{X}']"), 1u) << chained.html;
}

// In "top only" the single value row c1..c4 shows Count as 1 and 3 and ColPercent as 2 and 4. So
// each column takes its cell items from consecutive values. A table with neither axis writes no
// rows at all.
TEST(GridWriterTest, TablesWithOneAxisOrNone) {
  struct Case {
    const char* name;
    std::vector<El> side, top;
    std::vector<std::string> expected;
  } cases[] = {
      {"top only", {}, kAB,
       {"Axis AxisLabelTop[2,1]=Var G", "Axis AxisElementTop AxisElementCategory=LM | Axis AxisElementTop AxisElementCategory=LN",
        "HorizontalSpacer", "Cell CellTop CellItemCount CellElementCategory=1 | Cell CellTop CellItemCount CellElementCategory=3",
        "Cell CellBottom CellItemColPercent CellElementCategory=2 | Cell CellBottom CellItemColPercent CellElementCategory=4"}},
      {"side only", {{"E"}}, {},
       {"Axis AxisLabelHorizontalSide[3,1]=Var A",
        "Axis AxisLabelIndentSide[1,2]=_ | Axis AxisElementSide AxisElementCategory[1,2]=LE"
        " | Cell CellTop CellItemCount CellElementCategory=1 | Cell CellTop CellItemCount CellElementCategory=3",
        "Cell CellBottom CellItemColPercent CellElementCategory=2 | Cell CellBottom CellItemColPercent CellElementCategory=4"}},
      {"neither", {}, {}, {}},
  };
  for (const auto& c : cases) {
    Grid grid = RenderXml(TableXml(c.side, c.top, {"Count", "ColPercent"}, {"c1=\"1\" c2=\"2\" c3=\"3\" c4=\"4\""}));
    ASSERT_FALSE(grid.status) << c.name;
    EXPECT_EQ(grid.Rows(), c.expected) << c.name;
    // Corner and vertical spacer cells appear only when both axes exist.
    EXPECT_EQ(grid.dom.Root().CountNodes("//td[@class='None' or @class='VerticalSpacer']"), 0u) << c.name;
  }
}

// The hidden element still owns value c2, so M and N show m and n rather than m and h.
TEST(GridWriterTest, HiddenElementsKeepTheirValuePositions) {
  // Hidden top element H: no header cell, its column skipped, N still gets c3.
  Grid top = RenderXml(TableXml({{"E"}}, {{"M"}, {"H", "ShownOnTable=\"false\""}, {"N"}}, {"Count"},
                                {"c1=\"m\" c2=\"h\" c3=\"n\""}));
  ASSERT_FALSE(top.status);
  EXPECT_EQ(top.dom.Root().CountNodes("//td[starts-with(@class,'Axis AxisElementTop')]"), 2u);
  // The top label cell spans only the two shown columns.
  EXPECT_EQ(top.dom.SelectSingleNode("/table/tr[1]/td[2]/@colspan").Text(), u"2");
  EXPECT_EQ(top.Rows().back(),
            "Axis AxisLabelIndentSide=_ | Axis AxisElementSide AxisElementCategory=LE"
            " | Cell CellTopBottom CellItemCount CellElementCategory=m"
            " | Cell CellTopBottom CellItemCount CellElementCategory=n");

  // Hidden side leaf E: its row r0 is consumed, F shows r1.
  Grid side = RenderXml(TableXml({{"E", "ShownOnTable=\"false\""}, {"F"}}, {{"M"}}, {"Count"},
                                 {"c1=\"e\"", "c1=\"f\""}));
  ASSERT_FALSE(side.status);
  const std::vector<std::string> rows = side.Rows();
  // Two header rows, the spacer, the side label row and F's single row.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3], "Axis AxisLabelHorizontalSide[3,1]=Var A");
  EXPECT_EQ(rows[4], "Axis AxisLabelIndentSide=_ | Axis AxisElementSide AxisElementCategory=LF"
                     " | Cell CellTopBottom CellItemCount CellElementCategory=f");
}

// X and Y, the Net's sub-elements, get their own columns in the same element row as the Net. The
// values c1..c4 then follow the order Net, X, Y, Z.
TEST(GridWriterTest, NetAndSubElementsShareTheHeaderRow) {
  const std::vector<El> top = {{"Net", "Type=\"Net\"", {{"X"}, {"Y"}}}, {"Z"}};
  Grid grid = RenderXml(TableXml({{"E", "Type=\"Base\""}}, top, {"Count"}, {"c1=\"n\" c2=\"x\" c3=\"y\" c4=\"z\""}));
  ASSERT_FALSE(grid.status);
  const std::vector<std::string> rows = grid.Rows();
  // Two header rows, the spacer, the side label row and E's single row.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "None[2,2]=_ | Axis AxisLabelTop[4,1]=Var G");
  EXPECT_EQ(rows[1],
            "Axis AxisElementTop AxisElementNet=LNet | Axis AxisSubElementLevel1Top AxisElementCategory=LX"
            " | Axis AxisSubElementLevel1Top AxisElementCategory=LY | Axis AxisElementTop AxisElementCategory=LZ");
  // The Base row names both element types; a Net column its own.
  EXPECT_EQ(rows[4],
            "Axis AxisLabelIndentSide=_ | Axis AxisElementSide AxisElementBase=LE"
            " | Cell CellTopBottom CellItemCount CellElementNet CellElementBase=n"
            " | Cell CellTopBottom CellItemCount CellElementCategory CellElementBase=x"
            " | Cell CellTopBottom CellItemCount CellElementCategory CellElementBase=y"
            " | Cell CellTopBottom CellItemCount CellElementCategory CellElementBase=z");
  // On the side the sub-elements stand in the element's label column.
  Grid side = RenderXml(TableXml(top, {{"M"}}, {"Count"}, {"c1=\"1\"", "c1=\"2\"", "c1=\"3\"", "c1=\"4\""}));
  ASSERT_FALSE(side.status);
  EXPECT_EQ(side.dom.Root().CountNodes("//td[@class='Axis AxisSubElementLevel1Side AxisElementCategory']"), 2u);
  // The indent cell spans all four side entries, the Net and its two sub-elements included.
  EXPECT_EQ(side.dom.SelectSingleNode("//td[@class='Axis AxisLabelIndentSide']/@rowspan").Text(), u"4");
}

// With three items the middle row is CellMiddle. With a single item the one row is CellTopBottom,
// as the other tests show. The side heading cells span all three rows.
TEST(GridWriterTest, ThreeCellItemsGiveTopMiddleAndBottomRows) {
  Grid grid = RenderXml(TableXml({{"E"}}, {{"M"}}, {"Count", "ColPercent", "Mean"}, {"c1=\"1\" c2=\"2\" c3=\"3\""}));
  ASSERT_FALSE(grid.status);
  const std::vector<std::string> rows = grid.Rows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[4], "Axis AxisLabelIndentSide[1,3]=_ | Axis AxisElementSide AxisElementCategory[1,3]=LE"
                     " | Cell CellTop CellItemCount CellElementCategory=1");
  EXPECT_EQ(rows[5], "Cell CellMiddle CellItemColPercent CellElementCategory=2");
  EXPECT_EQ(rows[6], "Cell CellBottom CellItemMean CellElementCategory=3");
}

// Row 5 is E's row, after two header rows, the spacer and the side label. E's row has only c1, so
// its second cell is a non-breaking space. F's row has three values but shows only the two that
// fit the columns.
TEST(GridWriterTest, ValueRowsAreAlignedWithTheColumns) {
  // A short row gets empty cells; values past the last column are not shown.
  Grid grid = RenderXml(TableXml({{"E"}, {"F"}}, kAB, {"Count"}, {"c1=\"1\"", "c1=\"3\" c2=\"4\" c3=\"5\""}));
  ASSERT_FALSE(grid.status);
  EXPECT_EQ(grid.dom.Root().CountNodes("/table/tr[5]/td[starts-with(@class,'Cell')]"), 2u) << grid.html;
  EXPECT_EQ(grid.dom.SelectSingleNode("/table/tr[5]/td[last()]").Text(), u"\u00A0");
  EXPECT_EQ(grid.dom.Root().CountNodes("/table/tr[6]/td[starts-with(@class,'Cell')]"), 2u);
}

// Two side elements but only one value row make writing fail with E_UNEXPECTED and message id 0.
TEST(GridWriterTest, SideHeadingsBeyondTheValueRowsFail) {
  Grid grid = RenderXml(TableXml({{"E"}, {"F"}}, kAB, {"Count"}, {"c1=\"1\" c2=\"2\""}));
  ASSERT_TRUE(grid.status);
  EXPECT_EQ(grid.status->hr, com::E_UNEXPECTED);
  EXPECT_EQ(grid.status->message_id, 0u);
}

// The names setting shows raw names for both variables and elements. An empty label is written as
// a non-breaking space. Label mark-up is shown literally unless formatted labels are on, in which
// case only its text "B" remains.
TEST(GridWriterTest, HeadingTexts) {
  RenderSettings names = Compact();
  names.use_element_labels = false;
  names.use_variable_labels = false;
  RenderSettings formatted = Compact();
  formatted.use_formatted_labels = true;
  struct Case {
    const char* name;
    std::string element_attrs;
    RenderSettings settings;
    std::string top_label, element_text;
  } cases[] = {
      {"labels", "", Compact(), "Var G", "LM"},
      {"names", "", names, "G", "M"},
      {"empty label", "Label=\"\"", Compact(), "Var G", "\u00A0"},
      {"profile follows variable labels", "Type=\"Profile\"", names, "G", "M"},
      {"plain text stays text", "Label=\"&lt;b&gt;B&lt;/b&gt;\"", Compact(), "Var G", "<b>B</b>"},
      {"formatted labels are mark-up", "Label=\"&lt;b&gt;B&lt;/b&gt;\"", formatted, "Var G", "B"},
  };
  for (const auto& c : cases) {
    std::string xml = TableXml({}, {{"M", c.element_attrs}}, {"Count"}, {"c1=\"1\""});
    // The element's own Label attribute comes first and wins over the default.
    if (!c.element_attrs.empty()) xml.replace(xml.find("Label=\"LM\" "), 11, "");
    Grid grid = RenderXml(xml, c.settings);
    ASSERT_FALSE(grid.status) << c.name;
    EXPECT_EQ(com::Narrow(grid.dom.SelectSingleNode("//td[@class='Axis AxisLabelTop']").Text()), c.top_label) << c.name;
    EXPECT_EQ(com::Narrow(grid.dom.SelectSingleNode("//td[starts-with(@class,'Axis AxisElementTop')]").Text()),
              c.element_text)
        << c.name << "\n" << grid.html;
  }
}

TEST(GridWriterTest, ElementPicturesComeFromTheDocumentImageFolder) {
  std::string xml = TableXml({}, {{"M"}}, {"Count"}, {"c1=\"1\""});
  // 10 is the length of "<Document>". The image folder is then taken from the document's
  // ImageLocation attribute.
  xml.replace(xml.find("<Document>"), 10, "<Document ImageLocation=\"my images\">");
  // 12 is the length of "Label=\"LM\" >". The element tag is closed again and a Style child is
  // added with the picture.
  xml.replace(xml.find("Label=\"LM\" >"), 12,
              "Label=\"LM\"><Style Image=\"a b.png\" ImagePosition=\"ImageOnly\"/>");
  Grid grid = RenderXml(xml);
  ASSERT_FALSE(grid.status);
  // The folder gets a backslash before the image name, and spaces in both parts become %20.
  EXPECT_EQ(grid.dom.SelectSingleNode("//td[starts-with(@class,'Axis AxisElementTop')]/img/@src").Text(),
            u"my%20images\\a%20b.png")
      << grid.html;
  // ImageOnly drops the visible text and moves the element label into alt.
  EXPECT_EQ(grid.dom.SelectSingleNode("//img/@alt").Text(), u"LM");
  RenderSettings plain = Compact();
  plain.use_styles = false;
  // With styles off the picture is left out entirely.
  EXPECT_EQ(RenderXml(xml, plain).dom.Root().CountNodes("//img"), 0u);
}

// A HeadingId adds a row of AxisColumnHeading cells below the element row. There an element
// without one shows a non-breaking space, and the corner grows to three rows. IsSortedOn adds the
// AxisElementSortedOn class to that element's cell.
TEST(GridWriterTest, ColumnIdentifiersAndSortedHeadingsInTheHeader) {
  const std::vector<El> top = {{"M", "", {}, "HeadingId=\"a\" IsSortedOn=\"true\""}, {"N"}};
  Grid grid = RenderXml(TableXml({{"E"}}, top, {"Count"}, {"c1=\"1\" c2=\"2\""}));
  ASSERT_FALSE(grid.status);
  const std::vector<std::string> rows = grid.Rows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "None[2,3]=_ | Axis AxisLabelTop[2,1]=Var G");
  EXPECT_EQ(rows[1], "Axis AxisElementTop AxisElementCategory AxisElementSortedOn=LM"
                     " | Axis AxisElementTop AxisElementCategory=LN");
  EXPECT_EQ(rows[2], "Axis AxisColumnHeading=a | Axis AxisColumnHeading=_");
  EXPECT_EQ(rows[3], "HorizontalSpacer");
}

// Renders each table of both example reports with the compact defaults and with vertical axes, ids
// and formatted labels. Every table must succeed and write at least one value cell.
TEST(GridWriterTest, ExampleReportsRenderEveryTable) {
  RenderSettings vertical_ids = Compact();
  vertical_ids.horizontal_side_axis = false;
  vertical_ids.include_element_ids = true;
  vertical_ids.use_formatted_labels = true;
  for (const char* name : {"report_en_1033.xml", "report_de_1031.xml"}) {
    for (const RenderSettings& settings : {Compact(), vertical_ids}) {
      auto doc = Load(ReadExample(name), settings.use_formatted_labels);
      ASSERT_TRUE(doc) << name;
      ASSERT_FALSE(doc->tables.empty()) << name;
      for (size_t i = 0; i < doc->tables.size(); ++i) {
        Grid grid = Render(*doc, settings, i);
        EXPECT_FALSE(grid.status) << name << " table " << i;
        EXPECT_GT(grid.dom.Root().CountNodes("//td[starts-with(@class,'Cell ')]"), 0u) << name << " table " << i;
      }
    }
  }
}

}  // namespace
}  // namespace tabulyx::html
