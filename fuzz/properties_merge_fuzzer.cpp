// A caller's Properties XML merged into a settings document, then read back
// by every typed accessor: the merge must never crash or corrupt the store,
// whatever the caller's names, type numbers and values.
#include <cstdint>
#include <string>

#include "framework/properties/export_properties.h"
#include "fuzz/fuzz_input.h"
#include "platform/com/error_info.h"
#include "platform/resources/resource_table.h"

namespace {

using tabulyx::framework::CExportProperties;

// Defaults declaring every type a deliverable declares and the other
// automation types a caller may name, and names that need quoting in XPath.
const char kDefaults[] = R"(<properties>
  <property><name>Destination</name><type>8</type><value><![CDATA[]]></value></property>
  <property><name>Interactive</name><type>11</type><value><![CDATA[0]]></value></property>
  <property><name>FieldDelimiter</name><type>3</type><value><![CDATA[9]]></value></property>
  <property><name>Small</name><type>2</type><value><![CDATA[7]]></value></property>
  <property><name>Ratio</name><type>5</type><value><![CDATA[0.5]]></value></property>
  <property><name>Single</name><type>4</type><value><![CDATA[1.5]]></value></property>
  <property><name>Money</name><type>6</type><value><![CDATA[12.34]]></value></property>
  <property><name>When</name><type>7</type><value><![CDATA[1/2/2003]]></value></property>
  <property><name>Byte</name><type>17</type><value><![CDATA[1]]></value></property>
  <property><name>Empty</name><type>11</type><value/></property>
  <property><name>It's "quoted"</name><type>8</type><value><![CDATA[q]]></value></property>
</properties>)";

const char kStrings[] =
    "2001\tsetting %1!s! failed\n"
    "2002\tinvalid value %1!s!\n"
    "2003\tsetting node %1!s! with %2!s! failed\n"
    "2004\tgetting node %1!s! failed\n"
    "2005\tload failed\n"
    "2006\tno default for %1!s!\n"
    "2007\tcannot set default of %1!s!\n"
    "2011\tinvalid properties xml\n";

const tabulyx::res::EmbeddedResource kItems[] = {
    {"PROPERTIES", 1, reinterpret_cast<const unsigned char*>(kDefaults), sizeof kDefaults - 1},
    {"STRINGTABLE", 1, reinterpret_cast<const unsigned char*>(kStrings), sizeof kStrings - 1},
};

const char16_t* const kNames[] = {u"Destination", u"Interactive", u"FieldDelimiter", u"Small",
                                  u"Ratio",       u"Single",      u"Money",          u"When",
                                  u"Byte",        u"Empty",       u"It's \"quoted\"", u"Missing"};

const tabulyx::framework::MessageModule& Module() {
  static const tabulyx::res::ModuleRegistration registration("properties_fuzz", kItems, 2);
  static const tabulyx::framework::MessageModule module{"properties_fuzz", {}, {}, u"Fuzz.Export.1"};
  return module;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CExportProperties store(Module(), 1, 2011);
  const std::u16string xml = tabulyx::fuzz::Text(data, size);
  store.SetXml(&xml);
  std::u16string merged;
  store.GetXml(&merged);
  for (const char16_t* name : kNames) {
    std::u16string text;
    std::int32_t number = 0;
    bool flag = false;
    store.GetString(name, &text);
    store.GetLong(name, &number);
    store.GetBool(name, &flag);
  }
  // Settings put one by one take the same conversions as a merge.
  store.SetString(u"When", xml);
  store.ResetToDefault(u"When");
  tabulyx::com::GetErrorInfo();  // error information is per thread: leave none behind
  return 0;
}
