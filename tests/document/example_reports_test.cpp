// Loading the example reports: the worked example's structure and values, and the two generated reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/document/document_fixture.h"

namespace tabulyx::document {
namespace {

using testing::LoadOk;
using testing::ReadExample;
using testing::U8;

TEST(WorkedExample, LoadsAxesHeadingsCellItemsAndValues) {
  auto document = LoadOk(ReadExample("html_worked_example.xml"));
  EXPECT_EQ(document->locale_id, 1033);
  ASSERT_TRUE(document->data_set);
  // "Worked example" is 14 characters; the description may go on after it, so only that prefix is
  // compared.
  EXPECT_EQ(U8(document->data_set->description).substr(0, 14), "Worked example");
  ASSERT_EQ(document->tables.size(), 1u);
  const Table& table = document->tables[0];
  EXPECT_EQ(U8(table.name), "T1");
  EXPECT_EQ(U8(table.base), "50");
  EXPECT_TRUE(table.HasValues());

  const Axis* side = table.SideAxis();
  const Axis* top = table.TopAxis();
  ASSERT_NE(side, nullptr);
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->axis_headings.size(), 1u);
  const Axis* g = top->axis_headings[0].axis;
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(U8(g->label), "Variable G");
  ASSERT_EQ(g->element_headings.size(), 2u);
  // An element heading points at the element object itself inside the axis's element list, so the
  // link is checked by address.
  EXPECT_EQ(g->element_headings[1].element, &g->elements[1]);
  EXPECT_EQ(U8(g->element_headings[1].element->label), "Element N");
  EXPECT_EQ(side->axis_headings[0].axis, &side->sub_axes[0]);

  auto items = table.DisplayCellItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].type, CellItemType::kColPercent);
  EXPECT_EQ(items[1].decimals, 0);
  ASSERT_EQ(table.annotations.size(), 8u);
  EXPECT_EQ(table.annotations[7].position, AnnotationPosition::kRightFooter);

  // (side position, top position, cell item) -> value; c<K*col+item+1> of row `row`.
  struct Case { size_t row, column, item; const char* value; };
  // K is 2 here, so (0,1,0) reads c3 of row 0 and (1,1,1) reads c4 of row 1. Row 2, column 2 and
  // item 2 all fall outside the data and give "".
  for (const Case& c : {Case{0, 0, 0, "10"}, Case{0, 0, 1, "50%"}, Case{0, 1, 0, "12"}, Case{1, 1, 1, "60%"},
                        Case{2, 0, 0, ""}, Case{0, 2, 0, ""}, Case{0, 0, 2, ""}}) {
    EXPECT_EQ(table.Value(c.row, c.column, c.item), c.value) << c.row << "," << c.column << "," << c.item;
  }
}

size_t CountOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  // Searching on from at + 1 counts overlapping matches too. The count is taken from the raw XML
  // as a check that does not rely on the loader.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// This recurses through sub-headings at any depth. A failed ASSERT leaves only the current call,
// and the outer loops go on.
void ExpectElementHeadingsLinked(const NamedList<ElementHeading>& headings, size_t& linked) {
  for (const ElementHeading& heading : headings) {
    ASSERT_NE(heading.element, nullptr) << U8(heading.name);
    EXPECT_EQ(U8(heading.element->name), U8(heading.name));
    ++linked;
    ExpectElementHeadingsLinked(heading.SubHeadings(), linked);
  }
}

// Every heading of the axis tree is linked; counts what was checked.
void ExpectAxisLinked(const Axis& axis, size_t& linked) {
  for (const AxisHeading& heading : axis.axis_headings) {
    ASSERT_NE(heading.axis, nullptr) << U8(heading.name);
    EXPECT_EQ(U8(heading.axis->name), U8(heading.name));
    ++linked;
  }
  ExpectElementHeadingsLinked(axis.element_headings, linked);
  for (const Axis& sub : axis.sub_axes) ExpectAxisLinked(sub, linked);
}

TEST(ExampleReports, LoadEveryTableHeadingAndRow) {
  for (const char* name : {"report_en_1033.xml", "report_de_1031.xml"}) {
    SCOPED_TRACE(name);
    const std::string xml = ReadExample(name);
    auto document = LoadOk(xml);
    // This assumes each "<Table ", "<Heading " and "<row " in the text is one such tag.
    EXPECT_EQ(document->tables.size(), CountOf(xml, "<Table "));
    size_t linked = 0, rows = 0;
    for (const Table& table : document->tables) {
      for (const Axis& root : table.axes) ExpectAxisLinked(root, linked);
      rows += table.cell_values.RowCount();
      EXPECT_NE(table.SideAxis(), nullptr) << U8(table.name);
      EXPECT_NE(table.TopAxis(), nullptr) << U8(table.name);
    }
    // Axis headings and element headings at every depth are counted together. Each heading in the
    // XML must have been linked exactly once.
    EXPECT_EQ(linked, CountOf(xml, "<Heading "));
    EXPECT_EQ(rows, CountOf(xml, "<row "));
  }
}

TEST(ExampleReports, EnglishReportDetails) {
  auto document = LoadOk(ReadExample("report_en_1033.xml"));
  ASSERT_EQ(document->tables.size(), 6u);
  const Table& first = document->tables[0];
  // Mark-up in descriptions is well-formed and kept as written.
  EXPECT_EQ(U8(first.description), "<b>Q1.</b> Unprompted brand awareness <i>by Total, Household size</i>");
  ASSERT_EQ(first.filters.size(), 1u);
  EXPECT_EQ(U8(first.filters[0].name), "Adults");
  EXPECT_EQ(U8(first.filters[0].expression), "age >= 18");  // plain text, kept as written

  // A net two levels deep: sub-element headings link into the sub-elements.
  const Axis* awareness = first.SideAxis()->axis_headings[0].axis;
  const Element* any = awareness->elements.Find(u"ANY");
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(any->type, ElementType::kNet);
  const Element* premium = any->FindSubElement(u"premium");
  ASSERT_NE(premium, nullptr);
  EXPECT_NE(premium->FindSubElement(u"acme"), nullptr);
  // The "ubase" element is dereferenced without a check, so this test also requires that it
  // exists.
  EXPECT_FALSE(awareness->elements.Find(u"ubase")->shown_on_table);

  const Table& second = document->tables[1];
  const Property* percent_signs = second.FindProperty(u"showpercentsigns");
  ASSERT_NE(percent_signs, nullptr);
  EXPECT_EQ(percent_signs->type, com::VT_BOOL);
  // Both the declared type and the type the value actually holds must be boolean.
  ASSERT_EQ(percent_signs->value.type(), com::VT_BOOL);
  EXPECT_EQ(percent_signs->value.boolean(), com::VARIANT_TRUE);
  const Property* categories = second.FindProperty(u"ChartCategoryElements");
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(U8(categories->text), "Per variable");  // from a CDATA section
  // A property the table does not have gives nullptr.
  EXPECT_EQ(second.FindProperty(u"ChartTemplate"), nullptr);
}

}  // namespace
}  // namespace tabulyx::document
