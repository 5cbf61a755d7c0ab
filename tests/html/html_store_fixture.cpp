// A test module registering a tiny HTML properties resource and its message strings.
#include "tests/html/html_store_fixture.h"

#include "platform/com/guid.h"
#include "platform/resources/resource_table.h"

namespace tabulyx::testing {
namespace {

// Ten HTML properties, each with a name, a type and a CDATA value; CssLocation holds empty text,
// EmbedCss the text -1, and UseStyles the text maybe, which the settings tests treat as no
// boolean.
const char kProperties[] = R"(<properties>
  <property><name>ChartCategoryElements</name><type>8</type><value><![CDATA[Per Variable]]></value></property>
  <property><name>ChartCellItem</name><type>8</type><value><![CDATA[ColPercent]]></value></property>
  <property><name>ChartSpecialElements</name><type>8</type><value><![CDATA[Per Element]]></value></property>
  <property><name>ChartType</name><type>8</type><value><![CDATA[Clustered Column]]></value></property>
  <property><name>CssLocation</name><type>8</type><value><![CDATA[]]></value></property>
  <property><name>DisplayOption</name><type>8</type><value><![CDATA[Table and Chart]]></value></property>
  <property><name>EmbedCss</name><type>11</type><value><![CDATA[-1]]></value></property>
  <property><name>LayoutStyle</name><type>8</type><value><![CDATA[Single Document]]></value></property>
  <property><name>PresentationStyle</name><type>8</type><value><![CDATA[Default]]></value></property>
  <property><name>UseStyles</name><type>11</type><value><![CDATA[maybe]]></value></property>
</properties>)";

// One message per line, its id and its text split by a tab; %1!s! marks where the first insert
// goes.
const char kStrings[] =
    "2001\tsetting %1!s! failed\n"
    "2002\tinvalid value %1!s!\n"
    "2004\tgetting node %1!s! failed\n"
    "2006\tno default for %1!s!\n"
    "2007\tcannot set default of %1!s!\n"
    "2011\tinvalid properties xml\n";

// Each item points at its text without the terminating NUL, hence sizeof minus one; the PROPERTIES
// id 7 is the one handed to the store below.
const res::EmbeddedResource kItems[] = {
    {"PROPERTIES", 7, reinterpret_cast<const unsigned char*>(kProperties), sizeof kProperties - 1},
    {"STRINGTABLE", 1, reinterpret_cast<const unsigned char*>(kStrings), sizeof kStrings - 1},
};

}  // namespace

std::unique_ptr<framework::CExportProperties> MakeHtmlStore() {
  // Function-local statics: the resources are registered once, on the first call, and stay for the
  // rest of the run; the count 2 matches the items in kItems.
  static const res::ModuleRegistration registration("html_test", kItems, 2);
  static const framework::MessageModule module{"html_test", com::GuidOf("21111111-2222-3333-4444-555555555555"),
                                               com::GuidOf("26666666-7777-8888-9999-AAAAAAAAAAAA"),
                                               u"Test.Html.1"};
  // Every call builds a new store, so tests never see each other's changes; 2011 is the id of the
  // invalid properties xml line in kStrings.
  return std::make_unique<framework::CExportProperties>(module, 7, 2011);
}

}  // namespace tabulyx::testing
