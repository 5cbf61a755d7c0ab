// Components of a VBA project: default names, the declaration line, names
// the editor accepts, lookup and removal.
#include "platform/office/vba/vb_project.h"

#include <gtest/gtest.h>

namespace tabulyx::office::vba {
namespace {

// Default names take the lowest free number for their kind. After Module1 is renamed Export, the
// next module is Module1 again and the one after is Module2.
TEST(VbProjectTest, NewComponentsTakeTheFirstFreeDefaultNameAndDeclareVariables) {
  VbProject project;
  VbComponent& module = project.AddComponent(ComponentKind::StandardModule);
  VbComponent& klass = project.AddComponent(ComponentKind::ClassModule);
  EXPECT_EQ(module.Name(), u"Module1");
  EXPECT_EQ(klass.Name(), u"Class1");
  // A new project requires variable declaration, so each new component holds just the Option
  // Explicit line.
  EXPECT_EQ(module.GetCodeModule().Text(), u"Option Explicit");
  ASSERT_TRUE(module.SetName(u"Export"));
  EXPECT_EQ(project.AddComponent(ComponentKind::StandardModule).Name(), u"Module1");
  EXPECT_EQ(project.AddComponent(ComponentKind::StandardModule).Name(), u"Module2");

  VbProject plain;
  // With the requirement off, new components start with no lines at all.
  plain.SetRequireVariableDeclaration(false);
  EXPECT_EQ(plain.AddComponent(ComponentKind::ClassModule).GetCodeModule().CountOfLines(), 0);
}

TEST(VbProjectTest, NamesFollowTheEditorsRules) {
  struct Case {
    std::u16string name;
    com::HRESULT code;  // S_OK when accepted
  };
  const com::HRESULT kInvalid = com::MakeHresult(0x800A017C);
  const com::HRESULT kConflict = com::MakeHresult(0x800A802D);
  // 31 characters pass and 32 do not. A name must start with a letter, and non-ASCII letters
  // count. Digits and underscores may follow the first letter. A space, a dot, or a leading digit
  // or underscore is invalid. A name equal to another component's, or to vbaproject, in any letter
  // case is a conflict.
  const Case cases[] = {
      {u"ExcelExport", com::S_OK},
      {u"C_Table_2", com::S_OK},
      {u"\u00C4nderung", com::S_OK},
      {std::u16string(31, u'a'), com::S_OK},
      {std::u16string(32, u'a'), kInvalid},
      {u"", kInvalid},
      {u"2nd", kInvalid},
      {u"_x", kInvalid},
      {u"has space", kInvalid},
      {u"dot.name", kInvalid},
      {u"other", kConflict},  // another component's name, letter case ignored
      {u"vbaproject", kConflict},
  };
  VbProject project;
  ASSERT_TRUE(project.AddComponent(ComponentKind::StandardModule).SetName(u"Other"));
  for (const Case& c : cases) {
    // Each case gets a new component that is removed afterwards, so a name accepted earlier never
    // causes a later conflict. When a case fails, the component keeps its default name.
    VbComponent& component = project.AddComponent(ComponentKind::StandardModule);
    std::u16string before = component.Name();
    Status status = component.SetName(c.name);
    EXPECT_EQ(status.code(), c.code) << status.message();
    EXPECT_EQ(component.Name(), c.code == com::S_OK ? c.name : before);
    ASSERT_TRUE(project.RemoveComponent(component));
  }
}

TEST(VbProjectTest, ComponentsAreFoundByNameAndRemoved) {
  VbProject project;
  VbComponent& a = project.AddComponent(ComponentKind::StandardModule);
  ASSERT_TRUE(a.SetName(u"ExcelExport"));
  // Renaming a component to its own name in another letter case is not a conflict.
  ASSERT_TRUE(a.SetName(u"excelexport")) << "renaming to its own name in another case is allowed";
  VbComponent& b = project.AddComponent(ComponentKind::ClassModule);
  // Lookup ignores letter case and returns null when no component has the name.
  EXPECT_EQ(project.FindComponent(u"EXCELEXPORT"), &a);
  EXPECT_EQ(project.FindComponent(u"Missing"), nullptr);
  EXPECT_EQ(project.ComponentCount(), 2u);

  ASSERT_TRUE(project.RemoveComponent(a));
  EXPECT_EQ(project.FindComponent(u"excelexport"), nullptr);
  EXPECT_EQ(project.Components(), std::vector<const VbComponent*>{&b});

  // Removing a component through a project that does not own it fails and leaves the owner's
  // components as they were.
  VbProject other;
  Status foreign = other.RemoveComponent(b);
  EXPECT_FALSE(foreign);
  EXPECT_EQ(project.ComponentCount(), 1u);
}

}  // namespace
}  // namespace tabulyx::office::vba
