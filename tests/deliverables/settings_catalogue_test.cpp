// Each deliverable's settings catalogue describes exactly its settings, and
// the value lists it shares with the others say what the pages offer.
#include "framework/properties/settings_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/pages/vocabulary.h"
#include "platform/com/bstr.h"
#include "platform/resources/resource_table.h"
#include "platform/xml/dom.h"
#include "tests/deliverables/exporter_objects_fixture.h"

namespace tabulyx::deliverables {
namespace {

using framework::pages::Vocabulary;
using testing::AllExporters;

// Collects a vocabulary's choice names in its own order, so a catalogue's value list can be
// compared with it element by element, order included.
std::vector<std::u16string> Names(const Vocabulary& vocabulary) {
  std::vector<std::u16string> names;
  for (const auto& choice : vocabulary) names.push_back(choice.name);
  return names;
}

TEST(SettingsCatalogueTest, ParsesNamesValuesAndMeanings) {
  // Only tab-separated lines become settings: the "#" line and "broken line" are dropped, which
  // leaves 3. CRLF and bare LF endings both end a line, and values are split at "|".
  const auto catalogue = framework::ParseSettingsCatalogue(
      u"# comment\r\nLayoutStyle\tSingle Document|Table of Contents\tthe layout\r\n"
      u"ChartType\tPie|*\tthe chart type\nDestination\t\tthe output file\nbroken line\n");
  ASSERT_EQ(catalogue.size(), 3u);
  EXPECT_EQ(catalogue[0].values, (std::vector<std::u16string>{u"Single Document", u"Table of Contents"}));
  EXPECT_EQ(catalogue[0].meaning, u"the layout");
  // The "*" in ChartType's values sets other_values, which is why "Donut" is taken below although
  // only "Pie" is listed.
  EXPECT_TRUE(catalogue[1].other_values);
  // Lookup by name ignores case. TakesValue ignores case too, but still rejects a value outside a
  // closed list, such as "TOC".
  const auto* layout = framework::FindSetting(catalogue, u"layoutstyle");
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(framework::TakesValue(*layout, u"table of contents"));
  EXPECT_FALSE(framework::TakesValue(*layout, u"TOC"));
  EXPECT_TRUE(framework::TakesValue(catalogue[1], u"Donut"));
  // Destination's value field is empty, and it takes any value, here a path.
  EXPECT_TRUE(framework::TakesValue(catalogue[2], u"/any/path"));
}

TEST(SettingsCatalogueTest, EveryDeliverableDescribesExactlyItsSettings) {
  // These settings must offer exactly the choices the pages offer. Both chart element settings
  // share the ChartStructures list.
  const std::vector<std::pair<std::u16string, std::vector<std::u16string>>> shared = {
      {u"ChartCellItem", Names(framework::pages::CellItems())},
      {u"ChartCategoryElements", Names(framework::pages::ChartStructures())},
      {u"ChartSpecialElements", Names(framework::pages::ChartStructures())},
      {u"DisplayOption", Names(framework::pages::DisplayOptions())},
  };
  const std::vector<std::u16string> chart_types = Names(framework::pages::ChartTypes());
  for (const auto& entry : AllExporters()) {
    const auto& info = entry.info();
    // Every exporter module must carry its catalogue as a text resource. Its described names must
    // equal, as sets, the property names in the module's PROPERTIES defaults, so a setting added
    // to only one of the two fails the test.
    auto text = res::LoadTextResource(info.module.module, "SETTINGS", framework::kSettingsCatalogueId);
    ASSERT_TRUE(text) << entry.name;
    const auto catalogue = framework::ParseSettingsCatalogue(*text);
    std::set<std::u16string> described;
    for (const auto& setting : catalogue) {
      EXPECT_FALSE(setting.meaning.empty()) << entry.name << " " << com::Narrow(setting.name);
      described.insert(setting.name);
    }
    xml::Document defaults;
    ASSERT_TRUE(defaults.Load(*res::LoadTextResource(info.module.module, "PROPERTIES", info.properties_resource_id)));
    std::set<std::u16string> declared;
    for (xml::Node name : defaults.SelectNodes("/properties/property/name")) declared.insert(name.Text());
    EXPECT_EQ(described, declared) << entry.name;

    // A shared setting is checked only in the deliverables that describe it.
    for (const auto& [name, values] : shared) {
      if (const auto* setting = framework::FindSetting(catalogue, name)) {
        EXPECT_EQ(setting->values, values) << entry.name << " " << com::Narrow(name);
      }
    }
    // ChartType may append values of its own after the common chart types, so only the leading
    // chart_types.size() values are compared. std::min keeps a shorter list from being read past
    // its end; that case then fails on length.
    if (const auto* chart_type = framework::FindSetting(catalogue, u"ChartType")) {
      // Every chart type, and the HTML export's two of its own.
      std::vector<std::u16string> first(chart_type->values.begin(),
                                        chart_type->values.begin() + std::min(chart_type->values.size(), chart_types.size()));
      EXPECT_EQ(first, chart_types) << entry.name;
    }
  }
}

}  // namespace
}  // namespace tabulyx::deliverables
