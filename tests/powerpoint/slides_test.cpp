// The slides the PowerPoint renderer makes: which and in what order, the
// title slide, the titles and their sizes, the annotations as text boxes
// and the places of the objects, design templates, and the errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/registry.h"
#include "tests/platform/office/presentation/sample_deck_fixture.h"
#include "tests/powerpoint/slide_render_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using office::presentation::Box;
using office::presentation::PptxShape;
using office::presentation::PptxSlide;

// The built-in design: 720 x 540 points, the title placeholder from 21.625
// down to 111.625; annotations are a twelfth of the height high.
constexpr double kWidth = 720, kHeight = 540, kTitleBottom = 111.625, kAnnotation = 45;

// Compares a placed box with the expected one to within a hundredth of a point on each field. A
// missing box stops the check before any field is read.
void ExpectBox(const std::optional<Box>& actual, const Box& expected) {
  ASSERT_TRUE(actual.has_value());
  EXPECT_NEAR(actual->left, expected.left, 0.01);
  EXPECT_NEAR(actual->top, expected.top, 0.01);
  EXPECT_NEAR(actual->width, expected.width, 0.01);
  EXPECT_NEAR(actual->height, expected.height, 0.01);
}

// Builds an Annotations element from (position, text) pairs in the given order. Texts are inserted
// as given, so any mark-up must already be escaped.
std::string Annotations(const std::vector<std::pair<std::string, std::string>>& texts) {
  std::string xml = "<Annotations>";
  for (const auto& [position, text] : texts) xml += "<Annotation Position=\"" + position + "\" Text=\"" + text + "\"/>";
  return xml + "</Annotations>";
}

TEST(PowerPointSlides, TheDisplayOptionDecidesWhichSlidesEachTableGetsAndInWhichOrder) {
  struct Case {
    const char* option;
    std::vector<std::string> kinds;
  };
  // Two tables follow a title slide. "Table Only" and "Chart Only" give one object per table.
  // "Table and Chart" and "chart AND table" give both, in the order named. Any other text falls
  // back to charts only.
  const Case cases[] = {
      {"Table Only", {"title", "table", "table"}},
      {"Table and Chart", {"title", "table", "chart", "table", "chart"}},
      {"chart AND table", {"title", "chart", "table", "chart", "table"}},
      {"Chart Only", {"title", "chart", "chart"}},
      {"Tables please", {"title", "chart", "chart"}},  // anything else: the charts
  };
  for (const Case& c : cases) {
    auto render = RenderSlides(SimpleReport(2, {"E1", "E2"}, {"M1", "M2"}), {{"DisplayOption", c.option}});
    EXPECT_FALSE(render->error) << c.option;
    EXPECT_THAT(render->Kinds(), ElementsAreArray(c.kinds)) << c.option;
  }
  // Without a template the title-only layout holds the objects.
  auto render = RenderSlides(SimpleReport(1, {"E1"}, {"M1"}), {{"DisplayOption", "Table Only"}});
  // Without a template, the object slides use the titleOnly layout after the title slide.
  EXPECT_THAT(render->Layouts(), ElementsAre("title", "titleOnly"));
}

TEST(PowerPointSlides, TheTitleSlideShowsTheDataSetAndTheDocumentAsPlainText) {
  struct Case {
    const char* data_set;
    const char* document;
    std::vector<std::string> texts;  // of the title slide's shapes
  };
  // The data set and document descriptions appear with mark-up removed and a line break turned
  // into a vertical tab. An empty description adds no shape, and with both empty the title slide
  // has no shapes at all.
  const Case cases[] = {
      {"Wave &lt;b&gt;12&lt;/b&gt;", "Study&lt;br/&gt;&lt;i&gt;UK adults&lt;/i&gt;", {"Wave 12", "Study\vUK adults"}},
      {"Wave 12", "", {"Wave 12"}},
      {"", "Study", {"Study"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    // A report with no tables, so the title slide is the only slide.
    const std::string report = "<Document Description=\"" + std::string(c.document) + "\"><DataSet Description=\"" +
                               c.data_set + "\"/><Tables/></Document>";
    auto render = RenderSlides(report);
    ASSERT_EQ(render->saved.slides.size(), 1u) << c.data_set;
    std::vector<std::string> texts;
    for (const PptxShape& shape : render->saved.slides[0].shapes) texts.push_back(shape.Text());
    EXPECT_THAT(texts, ElementsAreArray(c.texts)) << c.data_set << " / " << c.document;
    EXPECT_EQ(render->saved.slides[0].layout_type, "title");
  }
  // With DisplayTitleSlide "0" the title slide is left out, and only the table's chart remains.
  auto render = RenderSlides(SimpleReport(1, {"E1"}, {"M1"}), {{"DisplayTitleSlide", "0"}});
  EXPECT_THAT(render->Kinds(), ElementsAre("chart"));
}

TEST(PowerPointSlides, TitlesShowTheDescriptionAtASizeThatFitsItsLength) {
  struct Case {
    std::string attributes;  // of the Table element
    std::string title;
    double size;
  };
  const std::string long_text(300, 'x');
  const auto described = [](const std::string& text) { return "Name=\"T1\" Description=\"" + text + "\""; };
  // Title size follows description length: 50 characters gives 32 points, 51 drops to 28, 120 to
  // 20, and a 300-character text is cut to 255 characters at 16.
  const Case cases[] = {
      {described(std::string(50, 'd')), std::string(50, 'd'), 32},
      {described(std::string(51, 'd')), std::string(51, 'd'), 28},
      {described(std::string(120, 'd')), std::string(120, 'd'), 20},
      {described(long_text), long_text.substr(0, 255), 16},
      // The name stands in for a missing description; mark-up is dropped.
      {"Name=\"Q7\" Description=\"\"", "Q7", 32},
      {"Name=\"Q7\"", "Q7", 32},
      {described("&lt;b&gt;Q1.&lt;/b&gt; Awareness"), "Q1. Awareness", 32},
  };
  for (const Case& c : cases) {
    std::string report = SimpleReport(1, {"E1"}, {"M1"});
    const std::string own = "Name=\"T1\" Description=\"Table 1\"";
    // The table's own name and description attributes are swapped for the case's.
    report.replace(report.find(own), own.size(), c.attributes);
    auto render = RenderSlides(report, {{"DisplayOption", "Table Only"}, {"DisplayTitleSlide", "0"}});
    ASSERT_FALSE(render->error) << com::Narrow(render->error->description());
    const PptxShape& title = render->saved.slides.at(0).shapes.at(0);
    EXPECT_EQ(title.Text(), c.title);
    ASSERT_FALSE(title.paragraphs.at(0).runs.empty());
    // The title's length is printed, so a wrong size shows which case failed.
    EXPECT_EQ(title.paragraphs[0].runs[0].size, c.size) << c.title.size();
  }
}

TEST(PowerPointSlides, HeadersAndFootersBecomeTextBoxesAroundTheObject) {
  const std::string annotations = Annotations({{"TitleHeader", "&lt;b&gt;Q1.&lt;/b&gt; Awareness"},
                                               {"LeftHeader", "Base: all"},
                                               {"CenterHeader", "Centre"},
                                               {"RightHeader", "&lt;i&gt;Weighted&lt;/i&gt;"},
                                               {"TitleFooter", "Cell contents"},
                                               {"LeftFooter", "Left foot"},
                                               {"RightFooter", "Right foot"}});
  // One table slide, with headers and footers on and no title slide.
  auto render = RenderSlides(SimpleReport(1, {"E1"}, {"M1"}, annotations),
                             {{"DisplayOption", "Table Only"}, {"DisplayHeaders", "-1"}, {"DisplayFooters", "-1"},
                              {"DisplayTitleSlide", "0"}});
  ASSERT_FALSE(render->error) << com::Narrow(render->error->description());
  const PptxSlide& slide = render->saved.slides.at(0);
  // The title is the pasted TitleHeader, its mark-up kept.
  const PptxShape& title = slide.shapes.at(0);
  EXPECT_EQ(title.Text(), "Q1. Awareness");
  EXPECT_EQ(title.paragraphs[0].runs[0].bold, true);
  // The annotation boxes sit between 20-point margins in three columns, each (720 - 40) / 3, about
  // 226.67 points wide.
  const double third = (kWidth - 40) / 3;
  struct Expected {
    const char* text;
    Box box;
    const char* alignment;
    double size;
  };
  // Headers sit just under the title at 111.625, and footers at 540 - 45 = 495. TitleFooter spans
  // the whole width one annotation higher, at 450, in a larger size. No CenterFooter was given, so
  // that box does not exist. The list follows the order of the text boxes on the slide.
  const Expected boxes[] = {
      {"Base: all", {20, kTitleBottom, third, kAnnotation}, "l", 10},
      {"Centre", {20 + third, kTitleBottom, third, kAnnotation}, "ctr", 10},
      {"Weighted", {20 + 2 * third, kTitleBottom, third, kAnnotation}, "r", 10},
      {"Left foot", {20, kHeight - kAnnotation, third, kAnnotation}, "l", 10},
      {"Right foot", {20 + 2 * third, kHeight - kAnnotation, third, kAnnotation}, "r", 10},
      {"Cell contents", {20, kHeight - 2 * kAnnotation, kWidth - 40, kAnnotation}, "l", 12},
  };
  const auto text_boxes = TextBoxes(slide);
  ASSERT_EQ(text_boxes.size(), std::size(boxes));
  for (size_t i = 0; i < std::size(boxes); ++i) {
    const PptxShape& box = *text_boxes[i];
    EXPECT_EQ(box.Text(), boxes[i].text);
    ExpectBox(box.box, boxes[i].box);
    EXPECT_EQ(box.paragraphs.at(0).alignment, boxes[i].alignment) << boxes[i].text;
    const auto& run = box.paragraphs[0].runs.at(0);
    EXPECT_EQ(run.size, boxes[i].size) << boxes[i].text;
    EXPECT_EQ(run.typeface, "Arial");
    // Every annotation uses Arial in the theme's text colour tx1.
    EXPECT_EQ(run.color, "tx1") << boxes[i].text;
  }
  // The object fills what the annotations leave.
  const double top = kTitleBottom + kAnnotation;
  // The object's top is 111.625 + 45 = 156.625, and its height is 540 - 156.625 - 90 = 293.375.
  ExpectBox(ObjectOf(slide)->box, {20, top, kWidth - 40, kHeight - top - 2 * kAnnotation});
}

TEST(PowerPointSlides, TheObjectKeepsTwentyPointsAtTheBottomWithoutFooterTexts) {
  // Footers off, or on but with no footer text, must give the same place.
  for (const char* footers : {"0", "-1"}) {
    auto render = RenderSlides(SimpleReport(1, {"E1"}, {"M1"}),
                               {{"DisplayOption", "Table Only"}, {"DisplayFooters", footers}, {"DisplayHeaders", "-1"},
                                {"DisplayTitleSlide", "0"}});
    const PptxSlide& slide = render->saved.slides.at(0);
    // Headers on without a TitleHeader: the title is a single space.
    EXPECT_EQ(slide.shapes.at(0).Text(), " ");
    // With no header texts the object starts at the title's bottom and stops 20 points above the
    // slide's edge: 540 - 20 - 111.625 = 408.375 high.
    ExpectBox(ObjectOf(slide)->box, {20, kTitleBottom, kWidth - 40, kHeight - 20 - kTitleBottom});
  }
}

TEST(PowerPointSlides, ChartsStartFivePointsIntoTheSpaceAboveThem) {
  auto render = RenderSlides(SimpleReport(1, {"E1", "E2"}, {"M1", "M2"}), {{"DisplayTitleSlide", "0"}});
  ASSERT_THAT(render->Kinds(), ElementsAre("chart"));
  const PptxSlide& slide = render->saved.slides[0];
  EXPECT_EQ(slide.shapes.at(0).Text(), "Table 1");
  // A chart starts 5 points higher, at 106.625, and grows by those 5 points: 540 + 5 - 111.625 -
  // 20 = 413.375.
  ExpectBox(ObjectOf(slide)->box, {20, kTitleBottom - 5, kWidth - 40, kHeight + 5 - kTitleBottom - 20});
}

// A design template's title-and-object layout gives each object its place
// (less the annotations' room); the template's own slides go at the end,
// and the title slide comes first.
TEST(PowerPointSlides, ADesignTemplatesObjectPlaceholderGivesThePlaceAndItsSlidesGo) {
  TempDir dir;
  const std::string design = dir.File("brand.potm");
  // The sample template bytes are written to a file, so both the TemplateFileName property and the
  // open get a path.
  WriteTextFile(design, office::presentation::samples::SampleTemplateBytes());
  auto render = RenderSlides(SimpleReport(1, {"E1", "E2"}, {"M1", "M2"}),
                             {{"DisplayOption", "Table and Chart"}, {"TemplateFileName", design},
                              {"DisplayHeaders", "-1"}, {"DisplayFooters", "-1"}},
                             design);
  ASSERT_FALSE(render->error) << com::Narrow(render->error->description());
  EXPECT_THAT(render->Kinds(), ElementsAre("title", "table", "chart"));
  EXPECT_THAT(render->Layouts(), ElementsAre("title", "obj", "obj"));
  // The obj layout's second placeholder is the one whose box the objects take.
  const auto* layout = render->deck().design().LayoutFor("obj");
  ASSERT_NE(layout, nullptr);
  ASSERT_GE(layout->placeholders.size(), 2u);
  const Box placeholder = layout->placeholders[1].box;
  // The annotation height is a twelfth of the saved slide height, as with the built-in design.
  const double annotation = render->saved.slide_height / 12;
  // Slides 1 and 2 are the table and the chart; slide 0 is the title slide.
  for (size_t i : {1, 2}) {
    const PptxSlide& slide = render->saved.slides[i];
    ExpectBox(ObjectOf(slide)->box, {placeholder.left, placeholder.top + annotation, placeholder.width,
                                     placeholder.height - 2 * annotation});
    // The placeholder itself is gone: the title and the object remain.
    EXPECT_EQ(slide.shapes.size(), 2u);
  }
}

// Each table's error abandons only its own step; the first is raised once
// the presentation is finished.
TEST(PowerPointSlides, AnErrorAbandonsItsStepAndTheFirstIsRaisedAtTheEnd) {
  std::string report = SimpleReport(3, {"E1", "E2"}, {"M1", "M2"});
  // The first two tables name side variables they do not have.
  for (int i = 0; i < 2; ++i) {
    // The first search starts at the beginning and finds T1's side heading. The second starts at
    // T2, so T2's heading is changed next. Both become Z, a sub axis neither table has.
    const size_t at = report.find("<AxisHeadings><Heading Name=\"A\"/>", i == 0 ? 0 : report.find("Name=\"T2\""));
    report.replace(at, 33, "<AxisHeadings><Heading Name=\"Z\"/>");
  }
  auto render = RenderSlides(report, {{"DisplayOption", "Table and Chart"}});
  // The error kept is the first table's, from PopulateAxes, raised only after all tables are done.
  ASSERT_TRUE(render->error);
  EXPECT_EQ(render->error->source(), u"CTableRender.PopulateAxes");
  EXPECT_NE(render->error->description().find(u"Failed to find sub axis Z"), std::u16string::npos);
  // The failed tables keep their slides as far as they got; the third is whole.
  EXPECT_THAT(render->Kinds(), ElementsAre("title", "table", "table", "table", "chart"));
}

TEST(PowerPointSlides, ReportsThatCannotBeRenderedFailBeforeAnySlide) {
  struct Case {
    std::string report;
    const char* description;
  };
  // An unclosed document and a root other than Document both fail while loading, with the loader's
  // own message after the prefix.
  const Case cases[] = {
      {"<Document><Tables>", "CTableRender.Render: Failed to load table XML: "},
      {"<Report/>", "CTableRender.Render: Failed to load table XML: the root element is not Document"},
  };
  for (const Case& c : cases) {
    auto render = RenderSlides(c.report);
    ASSERT_TRUE(render->error) << c.report;
    // rfind from position 0 returns 0 only when the description starts with the expected prefix.
    EXPECT_EQ(com::Narrow(render->error->description()).rfind(c.description, 0), 0u)
        << com::Narrow(render->error->description());
    EXPECT_TRUE(render->saved.slides.empty());
  }
  // Tables and charts are Excel's objects: without Excel, nothing is made.
  registry::Registry empty;
  registry::ScopedActiveRegistry scope(empty);
  auto render = RenderSlides(SimpleReport(1, {"E1"}, {"M1"}));
  ASSERT_TRUE(render->error);
  EXPECT_EQ(render->error->description(), u"CTableRender.Render: Failed to create Excel Application");
  EXPECT_TRUE(render->saved.slides.empty());
}

}  // namespace
}  // namespace tabulyx::testing
