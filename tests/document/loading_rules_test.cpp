// How loading reads the structure: skipped and case-insensitive elements, defaults, links, root settings.
#include <gtest/gtest.h>

#include <string>

#include "tests/document/document_fixture.h"

namespace tabulyx::document {
namespace {

using testing::LoadOk;
using testing::OneTable;
using testing::U8;

// The model-known elements sit inside unknown wrappers at several depths: Future around a whole
// Tables list, Extra inside Tables, Chart inside a Table, and Unknown and Note inside an axis and
// an element.
TEST(LoadingRules, UnknownElementsAreSkippedWithTheirWholeSubtree) {
  // The unknown elements hold elements the model knows; none of them may land in the model.
  auto document = LoadOk(R"(<Document><Future><Tables><Table Name="Lost"/></Tables></Future>
    <Tables><Extra><Table Name="AlsoLost"/></Extra><Table Name="T"><Chart><Axes><Axis Name="Side"/></Axes></Chart>
    <Axes><Axis Name="Side"><Unknown/><Elements><Element Name="E"><Note><SubElements><Element Name="X"/></SubElements></Note>
    </Element></Elements></Axis></Axes></Table></Tables></Document>)");
  // Table "Lost" sits inside Future and "AlsoLost" inside Extra, so both are dropped and only T is
  // counted.
  ASSERT_EQ(document->tables.size(), 1u);
  const Table& table = document->tables[0];
  EXPECT_EQ(U8(table.name), "T");
  // The Axis named "Side" inside Chart is not counted; only the one under the table's own Axes
  // remains.
  ASSERT_EQ(table.axes.size(), 1u);
  ASSERT_EQ(table.axes[0].elements.size(), 1u);
  // The SubElements list inside Note is skipped with Note, so the element keeps a null
  // sub_elements rather than an empty list.
  EXPECT_EQ(table.axes[0].elements[0].sub_elements, nullptr);
}

// Every element name is spelled all upper or all lower case, and the checks follow links across
// those spellings: axis heading to sub-axis, element heading to element, and sub-heading to
// sub-element.
TEST(LoadingRules, ElementNamesAreMatchedWithoutRegardToCase) {
  auto document = LoadOk(R"(<DOCUMENT><dataset Description="D"/><TABLES><table Name="T" ISPOPULATED="true">
    <axes><AXIS Name="Top"><axisheadings><HEADING Name="v"/></axisheadings><subaxes><axis Name="V">
    <elements><ELEMENT Name="e"><subelements><element Name="s"/></subelements><STYLE Image="e.png"/></ELEMENT></elements>
    <elementheadings><heading Name="E"><SUBELEMENTHEADINGS><heading Name="S"/></SUBELEMENTHEADINGS></heading></elementheadings>
    </axis></subaxes></AXIS></axes><CELLITEMS><cellitem Type="colpercent"/></CELLITEMS>
    <cellvalues><LAYER><ROW c1="1"/></LAYER></cellvalues><PROPERTIES><Property><NAME>n</NAME><TYPE>8</TYPE><VALUE>v</VALUE></Property></PROPERTIES>
    </table></TABLES></DOCUMENT>)");
  // The lower-case dataset element is still recognised, so data_set is present.
  ASSERT_TRUE(document->data_set);
  ASSERT_EQ(document->tables.size(), 1u);
  const Table& table = document->tables[0];
  // Attribute names stay case-sensitive: "ISPOPULATED" is not "IsPopulated".
  EXPECT_FALSE(table.is_populated);
  const Axis* top = table.TopAxis();
  ASSERT_NE(top, nullptr);
  // Heading "v" and sub-axis "V" differ only in case, yet the heading is linked to that sub-axis.
  const Axis& v = *top->axis_headings[0].axis;  // heading "v" links to axis "V"
  const ElementHeading& e = v.element_headings[0];
  EXPECT_EQ(e.element, &v.elements[0]);
  // Sub-heading "S" under heading "E" links to sub-element "s" of element "e", so the case rule
  // holds one level down as well.
  EXPECT_EQ(e.SubHeadings()[0].element, &(*v.elements[0].sub_elements)[0]);
  ASSERT_NE(v.elements[0].style, nullptr);
  EXPECT_EQ(U8(v.elements[0].style->image), "e.png");
  // The Type value "colpercent" still maps to kColPercent, so attribute values of enumerations
  // ignore case even though attribute names do not.
  EXPECT_EQ(table.cell_items[0].type, CellItemType::kColPercent);
  ASSERT_EQ(table.properties.size(), 1u);
  // The lower-case NAME, TYPE and VALUE children are read, and the value comes back as the text
  // "v".
  EXPECT_EQ(U8(table.properties[0].text), "v");
}

// OneTable gets an empty second argument here, so the Table carries no attributes and the checks
// below see the defaults of is_populated, is_profile and base.
TEST(LoadingRules, AbsentAttributesTakeTheirDefaults) {
  auto document = LoadOk(OneTable(R"(<Axes><Axis><Elements><Element><Style/></Element></Elements>
    <ElementHeadings><Heading Name=""/></ElementHeadings></Axis></Axes>
    <CellItems><CellItem/></CellItems><Annotations><Annotation/></Annotations>)", ""));
  const Table& table = document->tables[0];
  EXPECT_FALSE(table.is_populated);
  EXPECT_FALSE(table.is_profile);
  // With no Base attribute the base reads as "-", the same value that Base="-1" and Base="" give
  // in RootSettingsAndTableTexts.
  EXPECT_EQ(U8(table.base), "-");
  const Element& element = table.axes[0].elements[0];
  EXPECT_EQ(element.type, ElementType::kCategory);
  EXPECT_TRUE(element.has_cell_values);
  EXPECT_TRUE(element.shown_on_table);
  // Without a Decimals attribute an element gets -1, and a cell item gets the same value (checked
  // below).
  EXPECT_EQ(element.decimals, -1);
  EXPECT_EQ(element.style->image_position, ImagePosition::kLeft);
  const ElementHeading& heading = table.axes[0].element_headings[0];
  EXPECT_FALSE(heading.is_sorted_on);
  EXPECT_FALSE(heading.is_single_value);
  EXPECT_EQ(heading.element, &element);  // an empty name links to the unnamed element
  // A CellItem without a Type counts as kCount.
  EXPECT_EQ(table.cell_items[0].type, CellItemType::kCount);
  EXPECT_EQ(table.cell_items[0].decimals, -1);
  EXPECT_EQ(table.annotations[0].position, AnnotationPosition::kTitleHeader);
  // The root element has no LocaleId, so locale_id is 0, and there is no DataSet element, so
  // data_set is empty.
  EXPECT_EQ(document->locale_id, 0);
  EXPECT_FALSE(document->data_set);
}

// "NET", "unweightedbase" and "imageonly" map to their enumeration values despite their case. The
// boolean attributes use the exact "true" and "false" spellings.
TEST(LoadingRules, EnumerationsIgnoreCaseAndBooleansAreExact) {
  auto document = LoadOk(OneTable(R"(<Axes><Axis><Elements>
    <Element Name="N" Type="NET" HasCellValues="false" ShownOnTable="false" Decimals="2"><Style ImagePosition="imageonly"/></Element>
    <Element Name="U" Type="unweightedbase"/></Elements>
    <ElementHeadings><Heading Name="n" HeadingId="A" IsSortedOn="true" IsSingleValue="true"/></ElementHeadings></Axis></Axes>)"));
  const Axis& axis = document->tables[0].axes[0];
  EXPECT_EQ(axis.elements[0].type, ElementType::kNet);
  EXPECT_FALSE(axis.elements[0].has_cell_values);
  EXPECT_FALSE(axis.elements[0].shown_on_table);
  // Decimals="2" replaces the default of -1.
  EXPECT_EQ(axis.elements[0].decimals, 2);
  EXPECT_EQ(axis.elements[0].style->image_position, ImagePosition::kImageOnly);
  EXPECT_EQ(axis.elements[1].type, ElementType::kUnweightedBase);
  const ElementHeading& heading = axis.element_headings[0];
  // HeadingId is kept exactly as written.
  EXPECT_EQ(U8(heading.heading_id), "A");
  EXPECT_TRUE(heading.is_sorted_on);
  EXPECT_TRUE(heading.is_single_value);
}

TEST(LoadingRules, TablesOfTheSameNameAreAllKeptAndLookupFindsTheFirst) {
  auto document = LoadOk(R"(<Document><Tables><Table Name="Same" Base="1"/><Table Name="Other"/>
    <Table Name="SAME" Base="2"/></Tables></Document>)");
  // "Same" and "SAME" differ only in case, yet both tables are kept, so loading does not merge or
  // reject duplicate names.
  ASSERT_EQ(document->tables.size(), 3u);
  ASSERT_NE(document->tables.Find(u"same"), nullptr);
  // Find ignores case and returns the first match in document order, so "same" gives the table
  // with Base "1", not the one with Base "2".
  EXPECT_EQ(U8(document->tables.Find(u"same")->base), "1");
  EXPECT_EQ(document->tables.Find(u"missing"), nullptr);
}

TEST(LoadingRules, NamesAreFoundWithoutRegardToCaseBeyondAscii) {
  auto document = LoadOk(OneTable(R"(<Axes><Axis><Elements><Element Name="Straße"/><Element Name="MÜLLER"/></Elements>
    <ElementHeadings><Heading Name="müller"/></ElementHeadings></Axis></Axes>)"));
  const Axis& axis = document->tables[0].axes[0];
  // Heading "müller" links to element "MÜLLER" at index 1, so case folding covers letters outside
  // ASCII.
  EXPECT_EQ(axis.element_headings[0].element, &axis.elements[1]);
  // "STRAßE" finds "Straße" because the letters around ß fold and ß appears on both sides.
  EXPECT_EQ(axis.elements.Find(u"STRAßE"), &axis.elements[0]);
}

TEST(LoadingRules, RootSettingsAndTableTexts) {
  struct Case { const char* image_location; const char* folder; };
  // A path without a trailing backslash gets one added: "C:\\pics" becomes "C:\\pics\\". URLs,
  // paths already ending in a backslash, and the empty string stay as written.
  for (const Case& c : {Case{"C:\\pics", "C:\\pics\\"}, Case{"http://h/p/", "http://h/p/"},
                        Case{"http://h/get?f=", "http://h/get?f="}, Case{"C:\\pics\\", "C:\\pics\\"}, Case{"", ""}}) {
    auto document = LoadOk(std::string("<Document ImageLocation=\"") + c.image_location + "\" LocaleId=\"1031\"/>");
    EXPECT_EQ(U8(document->image_location), c.folder);
    // LocaleId is read as an integer.
    EXPECT_EQ(document->locale_id, 1031);
  }
  struct TableCase { const char* attributes; const char* base; bool profile; };
  // Base "-1" and an empty Base both become "-", while "0" and "-1.5" are kept as written. Only
  // Type "profile" sets is_profile; "Profiles" does not.
  for (const TableCase& c : {TableCase{R"(Base="-1")", "-", false}, TableCase{R"(Base="")", "-", false},
                             TableCase{R"(Base="0" Type="profile")", "0", true},
                             TableCase{R"(Base="-1.5" Type="Profiles")", "-1.5", false}}) {
    auto document = LoadOk(OneTable("", c.attributes));
    EXPECT_EQ(U8(document->tables[0].base), c.base) << c.attributes;
    EXPECT_EQ(document->tables[0].is_profile, c.profile) << c.attributes;
  }
}

// A table shows its own cell items only when it is populated and has cell value rows: here
// ColPercent and Count, with ColPercent first. In the three other cases a single Count item is
// shown.
TEST(LoadingRules, DisplayCellItemsAndRootAxes) {
  const std::string items = R"(<CellItems><CellItem Type="ColPercent"/><CellItem Type="Count"/></CellItems>)";
  const std::string row = "<CellValues><Layer><row c1=\"1\"/></Layer></CellValues>";
  struct Case { const char* what; std::string xml; size_t count; CellItemType first; };
  const Case cases[] = {
      {"populated with values", OneTable(items + row), 2, CellItemType::kColPercent},
      {"populated without rows", OneTable(items), 1, CellItemType::kCount},
      {"not populated", OneTable(items + row, ""), 1, CellItemType::kCount},
      {"no cell items", OneTable(row), 1, CellItemType::kCount},
  };
  for (const Case& c : cases) {
    auto document = LoadOk(c.xml);
    auto shown = document->tables[0].DisplayCellItems();
    ASSERT_EQ(shown.size(), c.count) << c.what;
    EXPECT_EQ(shown[0].type, c.first) << c.what;
  }
  // A root axis without sub-axes or without headings shows nothing.
  auto document = LoadOk(OneTable(R"(<Axes><Axis Name="Side"><AxisHeadings/></Axis>
    <Axis Name="top"><AxisHeadings><Heading Name="V"/></AxisHeadings><SubAxes><Axis Name="V"/></SubAxes></Axis></Axes>)"));
  EXPECT_EQ(document->tables[0].SideAxis(), nullptr);
  // The root axis is named "top" in lower case and TopAxis still finds it, since it has both a
  // heading and a sub-axis.
  EXPECT_NE(document->tables[0].TopAxis(), nullptr);
}

TEST(LoadingRules, RepeatedCollectionsAddToTheSameList) {
  auto document = LoadOk(OneTable(R"(<Axes><Axis><Elements><Element Name="A"/></Elements><Elements><Element Name="B"/></Elements>
    <ElementHeadings><Heading Name="B"/><Heading Name="A"/></ElementHeadings></Axis></Axes>)"));
  const Axis& axis = document->tables[0].axes[0];
  // The two Elements blocks add to one list in the order A then B.
  ASSERT_EQ(axis.elements.size(), 2u);
  // Heading "B" links to elements[1], so the second block's element is found after the merge.
  EXPECT_EQ(axis.element_headings[0].element, &axis.elements[1]);
}

TEST(LoadingRules, PropertiesAreTypedUnderEnglishRules) {
  auto document = LoadOk(OneTable(R"(<Properties>
    <property><name>Count</name><type>3</type><value> 1,234 </value></property>
    <property><name>Flag</name><type>11</type><value>0</value></property>
    <property><name>Broken</name><type>3</type><value>abc</value></property>
    <property><name>Untyped</name><value>text</value></property>
    <property><name>Split</name><type>8</type><value>a<![CDATA[<b>]]>c</value></property></Properties>)"));
  const Table& table = document->tables[0];
  // The lookup "count" finds "Count". The value " 1,234 " with type 3 becomes the I4 1234, so
  // surrounding spaces and a comma group separator are accepted.
  EXPECT_EQ(table.FindProperty(u"count")->value, com::Variant::I4(1234));
  EXPECT_EQ(table.FindProperty(u"flag")->value, com::Variant::Bool(false));
  // Values that do not convert stay readable as text.
  EXPECT_EQ(table.FindProperty(u"broken")->value, com::Variant::Str(u"abc"));
  // Without a type element the value stays text.
  EXPECT_EQ(table.FindProperty(u"untyped")->value, com::Variant::Str(u"text"));
  // The text before the CDATA section, the CDATA content and the text after it are joined into one
  // value, "a<b>c".
  EXPECT_EQ(table.FindProperty(u"split")->value, com::Variant::Str(u"a<b>c"));
}

}  // namespace
}  // namespace tabulyx::document
