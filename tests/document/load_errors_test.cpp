// Refused documents: the message of each failure with its inserts, and how the caller formats it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/messages/dm_format.h"
#include "platform/com/bstr.h"
#include "tests/document/document_fixture.h"

namespace tabulyx::document {
namespace {

using testing::Load;
using testing::OneTable;
using testing::U8;

// %H, %E and %S mark the three heading names. Filled with A, E and S, every heading matches its
// target, so a case can break just one link.
constexpr const char* kSideAxis = R"(<Axes><Axis Name="Side"><AxisHeadings><Heading Name="%H"/></AxisHeadings><SubAxes>
<Axis Name="A"><Elements><Element Name="E"><SubElements><Element Name="S"/></SubElements></Element></Elements>
<ElementHeadings><Heading Name="%E"><SubElementHeadings><Heading Name="%S"/></SubElementHeadings></Heading></ElementHeadings>
</Axis></SubAxes></Axis></Axes>)";

// The side axis above with the three heading names filled in.
std::string SideAxis(const std::string& axis_heading, const std::string& element_heading,
                     const std::string& sub_heading) {
  std::string xml = kSideAxis;
  // Each mark appears once; the first occurrence is replaced, and its two characters are swapped
  // for the name.
  for (auto [mark, name] : {std::pair{"%H", &axis_heading}, {"%E", &element_heading}, {"%S", &sub_heading}}) {
    xml.replace(xml.find(mark), 2, *name);
  }
  return OneTable(xml);
}

struct Refusal {
  const char* what;
  std::string xml;
  std::uint32_t id;
  std::vector<std::string> inserts;
};

// An unmatched heading gives the missing-item message with the unmatched name as its insert. A
// refused value gives the invalid-value message with the value first and the attribute second.
// Booleans must be exactly "true" or "false", values longer than 49 characters are cut to 49 in
// the insert, and c999 in a two-value row is refused.
TEST(LoadErrors, RefusalsNameTheirMessageAndInserts) {
  const std::string long_value(60, 'x');
  const std::vector<Refusal> cases = {
      {"axis heading names no sub-axis", SideAxis("B", "E", "S"), kMessageItemMissing, {"B"}},
      {"element heading names no element", SideAxis("A", "Q", "S"), kMessageItemMissing, {"Q"}},
      {"sub-element heading names no sub-element", SideAxis("A", "E", "Z"), kMessageItemMissing, {"Z"}},
      {"boolean in another case", OneTable("", R"(IsPopulated="True")"), kMessageInvalidValue,
       {"True", "IsPopulated"}},
      {"boolean as a number", OneTable(R"(<Axes><Axis><Elements><Element Name="E" ShownOnTable="0"/></Elements></Axis></Axes>)"),
       kMessageInvalidValue, {"0", "ShownOnTable"}},
      {"unknown element type", OneTable(R"(<Axes><Axis><Elements><Element Name="E" Type="Cat"/></Elements></Axis></Axes>)"),
       kMessageInvalidValue, {"Cat", "Type"}},
      {"unknown cell item type", OneTable(R"(<CellItems><CellItem Type="Counts"/></CellItems>)"), kMessageInvalidValue,
       {"Counts", "Type"}},
      {"unknown annotation position", OneTable(R"(<Annotations><Annotation Position="Top"/></Annotations>)"),
       kMessageInvalidValue, {"Top", "Position"}},
      {"unknown image position", OneTable(R"(<Axes><Axis><Elements><Element Name="E"><Style ImagePosition="Middle"/></Element></Elements></Axis></Axes>)"),
       kMessageInvalidValue, {"Middle", "ImagePosition"}},
      {"long value cut to 49 characters", OneTable("", "IsPopulated=\"" + long_value + "\""), kMessageInvalidValue,
       {long_value.substr(0, 49), "IsPopulated"}},
      {"value number far past the row", OneTable(R"(<CellValues><Layer><row c1="1" c999="2"/></Layer></CellValues>)"),
       kMessageInvalidValue, {"2", "c999"}},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    LoadResult result = Load(c.xml);
    // A refused load gives no document, but it does give a cause and a line past 0.
    EXPECT_EQ(result.document, nullptr);
    ASSERT_TRUE(result.error);
    ASSERT_TRUE(result.error->cause);
    EXPECT_EQ(result.error->cause->id, c.id);
    std::vector<std::string> inserts;
    for (const auto& insert : result.error->cause->inserts) inserts.push_back(U8(insert));
    EXPECT_EQ(inserts, c.inserts);
    EXPECT_GT(result.error->line, 0);
  }
}

TEST(LoadErrors, TextThatIsNotXmlGivesTheReadersReason) {
  struct Case { const char* what; const char* xml; int line; };
  for (const Case& c : {Case{"mismatched tags", "<Document>\n<Tables></Table>\n</Document>", 2},
                        Case{"empty text", "", 0}, Case{"unclosed root", "<Document>", 1}}) {
    SCOPED_TRACE(c.what);
    LoadResult result = Load(c.xml);
    EXPECT_EQ(result.document, nullptr);
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.error->cause);
    EXPECT_FALSE(result.error->reader_text.empty());
    if (c.line > 0) {
      EXPECT_EQ(result.error->line, c.line);
    }
  }
}

// Formats "<id>[inserts]" so that the test sees which message got which inserts.
class RecordingFormat : public framework::CDMFormat {
 public:
  RecordingFormat() : CDMFormat(module_, 0, com::E_FAIL) {}

 protected:
  // The second argument is ignored. Returning true means every id formats, even one with no
  // message in a table.
  bool FormatFromMessageTable(std::uint32_t id, std::uint16_t, const framework::Inserts& inserts,
                              std::u16string& text) override {
    text = u"<" + com::Widen(std::to_string(id)) + u">";
    for (const auto& insert : inserts) text += u"[" + insert + u"]";
    return true;
  }

 private:
  // One static module, shared by every instance, that exists before the base constructor receives
  // it.
  static inline const framework::MessageModule module_{};
};

TEST(LoadErrors, CallerFormatsMessage2018AroundTheCause) {
  struct Case { const char* what; std::string xml; std::string text; };
  const Case cases[] = {
      {"refusal", SideAxis("B", "E", "S"), "<2018>[<2017>[B]]"},
      {"reader failure", "<Document><a></b></Document>", "<2018>[Opening and ending tag mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadResult result = Load(c.xml);
    ASSERT_TRUE(result.error);
    RecordingFormat format;
    FormatLoadError(*result.error, format);
    // The reader's message runs on past the expected text, so only the prefix is compared.
    EXPECT_EQ(U8(format.GetText()).substr(0, c.text.size()), c.text);
  }
}

}  // namespace
}  // namespace tabulyx::document
