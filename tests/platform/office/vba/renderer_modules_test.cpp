// Putting the renderer's modules into a project and taking them out again.
#include "platform/office/vba/renderer_modules.h"

#include <gtest/gtest.h>

#include "platform/resources/resource_table.h"

namespace tabulyx::office::vba {
namespace {

// Module texts as bytes. kEntry ends with "\r\n" and kChart has three leading bytes, and the added
// modules must keep neither.
const char kEntry[] = "Public Sub Export(a, b, c)\r\n    R.Export a, b, c\r\nEnd Sub\r\n";
const char kTable[] = "' table renderer\n";
const char kChart[] = "\xEF\xBB\xBF' chart block\n";

// The length sizeof minus one leaves each string's terminating NUL out of the resource.
const res::EmbeddedResource kItems[] = {
    {"SCRIPT", 106, reinterpret_cast<const unsigned char*>(kEntry), sizeof kEntry - 1},
    {"SCRIPT", 107, reinterpret_cast<const unsigned char*>(kTable), sizeof kTable - 1},
    {"SCRIPT", 110, reinterpret_cast<const unsigned char*>(kChart), sizeof kChart - 1},
};
// Registers kItems under the name that AddRendererModules is given, so that it finds each module's
// text by type "SCRIPT" and id.
const res::ModuleRegistration kRegistration("renderer_modules_test", kItems, 3);

// Each entry maps a resource to a component name and kind. AddRendererModules adds them in this
// order, and RemoveRendererModules removes them by these names.
const RendererModule kModules[] = {
    {"SCRIPT", 106, u"ExcelExport", ComponentKind::StandardModule},
    {"SCRIPT", 107, u"CTableRender", ComponentKind::ClassModule},
    {"SCRIPT", 110, u"CChartBlock", ComponentKind::ClassModule},
};

// Component names in the project's order, for comparing with expected lists.
std::vector<std::u16string> Names(const VbProject& project) {
  std::vector<std::u16string> names;
  for (const VbComponent* component : project.Components()) names.push_back(component->Name());
  return names;
}

TEST(RendererModulesTest, ModulesAreAddedInOrderWithOnlyTheirOwnText) {
  VbProject project;  // new components start with "Option Explicit", which must go
  ASSERT_TRUE(AddRendererModules(project, "renderer_modules_test", kModules));
  EXPECT_EQ(Names(project), (std::vector<std::u16string>{u"ExcelExport", u"CTableRender", u"CChartBlock"}));
  const VbComponent* entry = project.FindComponent(u"ExcelExport");
  EXPECT_EQ(entry->Kind(), ComponentKind::StandardModule);
  // The text's final "\r\n" is gone, and so is the declaration line the new component started
  // with.
  EXPECT_EQ(entry->GetCodeModule().Text(), u"Public Sub Export(a, b, c)\r\n    R.Export a, b, c\r\nEnd Sub");
  EXPECT_EQ(project.FindComponent(u"CTableRender")->Kind(), ComponentKind::ClassModule);
  // Neither kChart's leading bytes nor its trailing "\n" appear in the module text.
  EXPECT_EQ(project.FindComponent(u"CChartBlock")->GetCodeModule().Text(), u"' chart block");

  RemoveRendererModules(project, kModules);
  EXPECT_EQ(project.ComponentCount(), 0u);
}

// Adding stops at the failing entry, so the third module is never added. The entry fails when
// resource 999 is absent or its name clashes with ExcelExport in any letter case, and its
// component is removed. A name with a space leaves the project empty.
TEST(RendererModulesTest, AddingStopsAtTheFirstFailureAndLeavesNoUnnamedComponent) {
  struct Case {
    const char* name;
    std::vector<RendererModule> modules;
    std::vector<std::u16string> left;
  };
  const Case cases[] = {
      {"missing resource",
       {kModules[0], {"SCRIPT", 999, u"CMissing", ComponentKind::ClassModule}, kModules[2]},
       {u"ExcelExport"}},
      {"name taken",
       {kModules[0], {"SCRIPT", 107, u"excelexport", ComponentKind::ClassModule}, kModules[2]},
       {u"ExcelExport"}},
      {"invalid name", {{"SCRIPT", 106, u"Excel Export", ComponentKind::StandardModule}}, {}},
  };
  for (const Case& c : cases) {
    VbProject project;
    EXPECT_FALSE(AddRendererModules(project, "renderer_modules_test", c.modules)) << c.name;
    EXPECT_EQ(Names(project), c.left) << c.name;
  }
}

// CTableRender and CChartBlock are absent and are skipped without error. A component not listed in
// kModules stays.
TEST(RendererModulesTest, RemovalSkipsNamesThatAreNotThere) {
  VbProject project;
  ASSERT_TRUE(project.AddComponent(ComponentKind::StandardModule).SetName(u"ExcelExport"));
  ASSERT_TRUE(project.AddComponent(ComponentKind::StandardModule).SetName(u"UserCode"));
  RemoveRendererModules(project, kModules);
  EXPECT_EQ(Names(project), std::vector<std::u16string>{u"UserCode"});
}

}  // namespace
}  // namespace tabulyx::office::vba
