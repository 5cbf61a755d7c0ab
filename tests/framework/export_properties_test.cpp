// The properties store: merging, typed access, defaults and its messages.
#include "framework/properties/export_properties.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "tests/framework/test_module_fixture.h"

namespace tabulyx::framework {
namespace {

// Fixture owning one freshly built store per test, so every test starts from the defaults; the
// same constructor with 999 in place of 7 makes GetXml return E_FAIL, as the last test shows.
class ExportPropertiesTest : public ::testing::Test {
 protected:
  ExportPropertiesTest()
      : store_(testing::TestModuleInfo().module, 7, testing::TestModuleInfo().invalid_properties_message_id) {}

  // Reads a property as text and fails the current test, naming the property, unless GetString
  // returns S_OK; on failure the result is whatever GetString left in the initially empty string.
  std::u16string Get(const std::u16string& name) {
    std::u16string value;
    EXPECT_EQ(store_.GetString(name, &value), com::S_OK) << com::Narrow(name);
    return value;
  }

  // Doc and Prop concatenate their arguments without escaping, so callers pass only text that
  // cannot break the markup.
  static std::u16string Doc(const std::u16string& properties) { return u"<properties>" + properties + u"</properties>"; }
  static std::u16string Prop(const std::u16string& name, const std::u16string& type, const std::u16string& value) {
    return u"<property><name>" + name + u"</name><type>" + type + u"</type><value>" + value + u"</value></property>";
  }
  // Each call consumes the thread's error information, since taking it clears it (see
  // ReportErrorTest), so a second call without a new failure returns empty.
  static std::string LastError() {
    auto info = com::GetErrorInfo();
    return info ? com::Narrow(info->description) : std::string();
  }

  CExportProperties store_;
};

// The defaults document lists exactly 8 property elements, and Label and Interactive come back
// with their built-in values.
TEST_F(ExportPropertiesTest, FreshStoreServesTheBuiltInDefaults) {
  std::u16string xml;
  ASSERT_EQ(store_.GetXml(&xml), com::S_OK);
  xml::Document doc;
  ASSERT_TRUE(doc.Load(xml));
  EXPECT_EQ(doc.SelectNodes("/properties/property").size(), 8u);
  EXPECT_EQ(Get(u"Label"), u"default label");
  EXPECT_EQ(Get(u"Interactive"), u"0");
}

// The type code is the caller's, but the stored text follows the property's own type: "1" given
// with type 3 and "True" given with type 8 both end up as "-1", and "false" as "0".
TEST_F(ExportPropertiesTest, MergeConvertsByTheCallersTypeAndStoresByTheDeclaredType) {
  struct Case {
    std::u16string type, value, stored;
  } cases[] = {
      {u"11", u"True", u"-1"}, {u"11", u"false", u"0"}, {u"11", u"0", u"0"},
      {u"8", u"-1", u"-1"},    {u"3", u"1", u"-1"},     {u"8", u"True", u"-1"},
  };
  // All cases merge into the same store, so each case overwrites the previous case's value before
  // it is read back.
  for (const auto& c : cases) {
    const std::u16string doc = Doc(Prop(u"OverwriteOutput", c.type, c.value));
    ASSERT_EQ(store_.SetXml(&doc), com::S_OK);
    EXPECT_EQ(Get(u"OverwriteOutput"), c.stored) << com::Narrow(c.type) << " " << com::Narrow(c.value);
  }
}

// Properties apply in document order: Label is written, OverwriteOutput's "abc" fails, and the
// merge returns at once, so FieldDelimiter keeps its default "9" rather than 44.
TEST_F(ExportPropertiesTest, BadValueStopsTheMergeAndKeepsEarlierValues) {
  std::u16string doc = Doc(Prop(u"Label", u"8", u"first") + Prop(u"OverwriteOutput", u"11", u"abc") +
                           Prop(u"FieldDelimiter", u"3", u"44"));
  EXPECT_EQ(store_.SetXml(&doc), com::DISP_E_TYPEMISMATCH);
  // Merge errors read "invalid value <name>: <code text>".
  EXPECT_EQ(LastError(), "invalid value OverwriteOutput: Type mismatch.");
  EXPECT_EQ(Get(u"Label"), u"first");
  EXPECT_EQ(Get(u"FieldDelimiter"), u"9");
}

// Each document returns S_OK and leaves Label at its default: an unknown name, a property with no
// type element, text that does not parse, and a property under a root other than properties.
TEST_F(ExportPropertiesTest, MergeIgnoresWhatItCannotUse) {
  const std::u16string documents[] = {
      Doc(Prop(u"Foo", u"8", u"x")),                                                // unknown name
      Doc(u"<property><name>Label</name><value>no type</value></property>"),        // no type element
      u"this is not XML <",                                                         // not XML at all
      u"<other><property><name>Label</name><type>8</type><value>x</value></property></other>",
  };
  for (const auto& doc : documents) {
    EXPECT_EQ(store_.SetXml(&doc), com::S_OK) << com::Narrow(doc);
    EXPECT_EQ(Get(u"Label"), u"default label");
  }
}

// A merge only touches the properties it names, so the second merge leaves the first one's Label
// in place.
TEST_F(ExportPropertiesTest, SuccessiveMergesAccumulate) {
  std::u16string first = Doc(Prop(u"Label", u"8", u"one"));
  std::u16string second = Doc(Prop(u"FieldDelimiter", u"3", u"59"));
  ASSERT_EQ(store_.SetXml(&first), com::S_OK);
  ASSERT_EQ(store_.SetXml(&second), com::S_OK);
  EXPECT_EQ(Get(u"Label"), u"one");
  EXPECT_EQ(Get(u"FieldDelimiter"), u"59");
}

// An empty name is reported as "Unknown". With a value that does not convert, the type mismatch is
// the error; with one that does, the name alone fails with E_INVALIDARG, after Label is applied
// and before FieldDelimiter.
TEST_F(ExportPropertiesTest, EmptyPropertyNameInTheCallersDocumentIsReportedAsUnknown) {
  std::u16string doc = Doc(Prop(u"", u"3", u"abc"));
  EXPECT_TRUE(com::Failed(store_.SetXml(&doc)));
  EXPECT_EQ(LastError(), "invalid value Unknown: Type mismatch.");
  // A value that converts fails for the name alone, and stops the merge.
  doc = Doc(Prop(u"Label", u"8", u"one") + Prop(u"", u"8", u"abc") + Prop(u"FieldDelimiter", u"3", u"59"));
  EXPECT_EQ(store_.SetXml(&doc), com::E_INVALIDARG);
  EXPECT_EQ(LastError().rfind("invalid value Unknown: ", 0), 0u) << LastError();
  EXPECT_EQ(Get(u"Label"), u"one");
  EXPECT_NE(Get(u"FieldDelimiter"), u"59");
}

// Typed setters store text, true becoming "-1", and the typed getters parse that text back.
TEST_F(ExportPropertiesTest, TypedSettersStoreTheTextForm) {
  ASSERT_EQ(store_.SetBool(u"LaunchApplication", true), com::S_OK);
  EXPECT_EQ(Get(u"LaunchApplication"), u"-1");
  ASSERT_EQ(store_.SetLong(u"FieldDelimiter", 44), com::S_OK);
  EXPECT_EQ(Get(u"FieldDelimiter"), u"44");
  std::int32_t value = 0;
  ASSERT_EQ(store_.GetLong(u"FieldDelimiter", &value), com::S_OK);
  EXPECT_EQ(value, 44);
  bool flag = false;
  ASSERT_EQ(store_.GetBool(u"LaunchApplication", &flag), com::S_OK);
  EXPECT_TRUE(flag);
}

// Reads and writes word their failures differently: "invalid value" for a stored value that does
// not convert, "setting ... failed" for a rejected write, which leaves the old value "9".
TEST_F(ExportPropertiesTest, ValuesThatDoNotConvertAreReportedWithTheirMessage) {
  std::int32_t value = 0;
  EXPECT_EQ(store_.GetLong(u"Broken", &value), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(LastError(), "invalid value Broken: Type mismatch.");
  EXPECT_EQ(store_.SetString(u"FieldDelimiter", u"tab"), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(LastError(), "setting FieldDelimiter failed: Type mismatch.");
  EXPECT_EQ(Get(u"FieldDelimiter"), u"9");
}

// Reading an undefined name fails with E_FAIL and a message naming the XPath it tried; writing one
// returns S_OK and stores nothing.
TEST_F(ExportPropertiesTest, UndefinedNamesFailToReadAndAreIgnoredOnWrite) {
  std::u16string value;
  EXPECT_EQ(store_.GetString(u"Nope", &value), com::E_FAIL);
  EXPECT_EQ(LastError(), "getting node /properties/property[name = 'Nope']/value failed: Unspecified error");
  EXPECT_EQ(store_.SetString(u"Nope", u"x"), com::S_OK);
}

// Quotes in a name must not break or widen the XPath query; when a name holds both kinds,
// ValuePath splits it into concat pieces, each quoted with the kind it does not contain.
TEST_F(ExportPropertiesTest, NamesWithQuotesSelectExactlyThatProperty) {
  for (const std::u16string name : {u"it's", u"say \"hi\"", u"both ' and \""}) {
    std::u16string value;
    EXPECT_EQ(store_.GetString(name, &value), com::E_FAIL) << com::Narrow(name);
    EXPECT_EQ(store_.SetString(name, u"x"), com::S_OK);
  }
  EXPECT_EQ(CExportProperties::ValuePath(u"a'b\"c"),
            "/properties/property[name = concat('a', \"'\", 'b\"c')]/value");
}

// Destination's default is empty text. Resetting an undefined name fails, and its message prefixes
// "no default for Nope: " to the node lookup's own report.
TEST_F(ExportPropertiesTest, ResetToDefaultRestoresTheBuiltInValue) {
  ASSERT_EQ(store_.SetString(u"Destination", u"/tmp/x.csv"), com::S_OK);
  ASSERT_EQ(store_.ResetToDefault(u"Destination"), com::S_OK);
  EXPECT_EQ(Get(u"Destination"), u"");
  EXPECT_TRUE(com::Failed(store_.ResetToDefault(u"Nope")));
  // The node's own report says what failed.
  EXPECT_EQ(LastError(),
            "no default for Nope: getting node /properties/property[name = 'Nope']/value failed: Unspecified error");
}

// The null pointer is checked before the empty name, so GetString with both gives E_POINTER;
// SetXml with a null document gives E_INVALIDARG, not E_POINTER.
TEST_F(ExportPropertiesTest, ArgumentChecksComeFirst) {
  EXPECT_EQ(store_.GetString(u"", nullptr), com::E_POINTER);
  std::u16string value;
  EXPECT_EQ(store_.GetString(u"", &value), com::E_INVALIDARG);
  EXPECT_EQ(store_.SetString(u"", u"x"), com::E_INVALIDARG);
  EXPECT_EQ(store_.ResetToDefault(u""), com::E_INVALIDARG);
  EXPECT_EQ(store_.SetXml(nullptr), com::E_INVALIDARG);
  EXPECT_EQ(store_.GetXml(nullptr), com::E_POINTER);
}

// The text mixes a CDATA terminator, tags, an ampersand, quotes and non-ASCII characters, all of
// which must survive GetXml and a merge into a second store.
TEST_F(ExportPropertiesTest, TextWithMarkupCharactersRoundTripsThroughTheDocument) {
  const std::u16string text = u"a]]>b <c> & \"d\" 中文";
  ASSERT_EQ(store_.SetString(u"Label", text), com::S_OK);
  // Gives Broken a value that converts, because SetXml stops at the first value that does not,
  // which would break the round trip.
  ASSERT_EQ(store_.SetString(u"Broken", u"12"), com::S_OK);  // the fixture's one bad default
  std::u16string xml;
  ASSERT_EQ(store_.GetXml(&xml), com::S_OK);
  CExportProperties other(testing::TestModuleInfo().module, 7, 2011);
  ASSERT_EQ(other.SetXml(&xml), com::S_OK);
  std::u16string value;
  ASSERT_EQ(other.GetString(u"Label", &value), com::S_OK);
  EXPECT_EQ(value, text);
}

// The error information is cleared first, so the final check proves GetXml set none rather than
// seeing a leftover from an earlier test.
TEST(ExportPropertiesMissingResource, FailsWithoutAMessage) {
  CExportProperties store(testing::TestModuleInfo().module, 999, 2011);
  com::SetErrorInfo(nullptr);
  std::u16string xml;
  EXPECT_EQ(store.GetXml(&xml), com::E_FAIL);
  EXPECT_EQ(com::GetErrorInfo(), nullptr);
}

}  // namespace
}  // namespace tabulyx::framework
