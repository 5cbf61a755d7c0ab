// The five export objects: each starts with its built-in settings and
// reports with its own messages and identity.
#include "tests/deliverables/exporter_objects_fixture.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/resources/resource_table.h"
#include "platform/xml/dom.h"

namespace tabulyx::deliverables {

using testing::AllExporters;
namespace {

// A property list as (name, type, value) triples, for comparing documents
// without regard to whitespace.
std::vector<std::tuple<std::u16string, std::u16string, std::u16string>> Properties(const std::u16string& text) {
  xml::Document doc;
  EXPECT_TRUE(doc.Load(text));
  std::vector<std::tuple<std::u16string, std::u16string, std::u16string>> out;
  for (xml::Node p : doc.SelectNodes("/properties/property"))
    out.emplace_back(p.SelectSingleNode("name").Text(), p.SelectSingleNode("type").Text(),
                     p.SelectSingleNode("value").Text());
  return out;
}

TEST(ExportObjectsTest, EveryExporterStartsWithItsBuiltInDefaults) {
  for (const auto& entry : AllExporters()) {
    auto exporter = entry.create();
    std::u16string xml;
    ASSERT_EQ(exporter->GetPropertiesXml(&xml), com::S_OK) << entry.name;
    const auto& info = entry.info();
    auto resource = res::LoadTextResource(info.module.module, "PROPERTIES", info.properties_resource_id);
    ASSERT_TRUE(resource) << entry.name;
    auto properties = Properties(xml);
    EXPECT_EQ(properties, Properties(*resource)) << entry.name;
    // Every deliverable has the common settings.
    for (const char16_t* name : {u"Destination", u"Interactive", u"LaunchApplication", u"OverwriteOutput",
                                 u"ShowHelp", u"UseElementLabels", u"UseVariableLabels"}) {
      std::u16string value;
      EXPECT_EQ(exporter->properties().GetString(name, &value), com::S_OK) << entry.name << " " << com::Narrow(name);
    }
  }
}

TEST(ExportObjectsTest, EveryExporterReportsWithItsOwnStringsAndIdentity) {
  for (const auto& entry : AllExporters()) {
    auto exporter = entry.create();
    std::u16string value;
    EXPECT_EQ(exporter->properties().GetString(u"NoSuchSetting", &value), com::E_FAIL);
    auto info = com::GetErrorInfo();
    ASSERT_TRUE(info) << entry.name;
    EXPECT_EQ(info->source, com::Widen(entry.name) + u".Export.1");
    EXPECT_EQ(info->interface_id, entry.info().module.iid);
    // The message came from the module's string table, not the fallback.
    EXPECT_EQ(info->description.find(u"Unable to format"), std::u16string::npos) << entry.name;
    EXPECT_NE(info->description.find(u"NoSuchSetting"), std::u16string::npos) << entry.name;
  }
}

}  // namespace
}  // namespace tabulyx::deliverables
