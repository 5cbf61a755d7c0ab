// Application.Run over a project: a macro module's procedure hands its
// arguments to a native renderer; what cannot run fails as Excel's Run does.
#include "platform/office/vba/macro_runner.h"

#include <gtest/gtest.h>

#include "platform/office/vba/native_macros.h"
#include "platform/script/script_error.h"

namespace tabulyx::office::vba {
namespace {

// Gives each test a project with three modules and a renderer registered as TestRenderer, so every
// test drives RunMacro against the same macros and then inspects calls_.
class MacroRunnerTest : public ::testing::Test {
 protected:
  MacroRunnerTest() {
    auto renderer = std::make_shared<script::NativeObject>();
    // Export records one entry per call and copies each argument's value, so a test can compare
    // what the module passed without holding pointers into the runner's frames.
    renderer->AddMethod(u"Export", [this](std::vector<com::Variant*>& args) {
      calls_.emplace_back();
      for (com::Variant* arg : args) calls_.back().push_back(*arg);
      return com::Variant();
    });
    // Fail throws a ScriptError whose code and text the Broken case expects to find unchanged in
    // the returned Status.
    renderer->AddMethod(u"Fail", [](std::vector<com::Variant*>&) -> com::Variant {
      throw script::ScriptError(com::MakeHresult(0x80040201), u"Renderer", u"the table has no rows");
    });
    // Held in the optional, the registration keeps TestRenderer visible to macros until it is
    // destroyed or reset, which the registration test relies on.
    registration_.emplace(u"TestRenderer", renderer);

    // Export forwards its three parameters plus the literal 7, so a successful run leaves four
    // values in calls_. Broken reaches Fail, and Unknown names an object that was never
    // registered.
    AddModule(ComponentKind::StandardModule, u"ExcelExport",
              u"Option Explicit\r\n"
              u"Public Sub Export(oExport, sTablesXml, sPropertiesXml)\r\n"
              u"    TestRenderer.Export oExport, sTablesXml, sPropertiesXml, 7\r\n"
              u"End Sub\r\n"
              u"Sub Broken()\r\n    TestRenderer.Fail\r\nEnd Sub\r\n"
              u"Sub Unknown()\r\n    NoSuchRenderer.Export\r\nEnd Sub\r\n");
    // This procedure exists, but it sits in a class module, and the CTableRender case expects Run
    // to refuse it.
    AddModule(ComponentKind::ClassModule, u"CTableRender", u"Public Sub Render()\r\nEnd Sub");
    // The unclosed parameter list keeps this module from compiling, which gives the compile-error
    // case.
    AddModule(ComponentKind::StandardModule, u"BadSyntax", u"Sub X(\r\nEnd Sub");
  }

  // ASSERT_TRUE returns only from this helper, so a rejected name fails the test while the
  // constructor goes on adding the other modules.
  void AddModule(ComponentKind kind, std::u16string_view name, std::u16string_view text) {
    VbComponent& component = project_.AddComponent(kind);
    ASSERT_TRUE(component.SetName(name));
    component.GetCodeModule().AddFromString(text);
  }

  VbProject project_;
  // One inner vector per Export call, in call order.
  std::vector<std::vector<com::Variant>> calls_;
  std::optional<NativeMacroRegistration> registration_;
};

TEST_F(MacroRunnerTest, RunCallsTheNativeRendererWithTheArguments) {
  const std::vector<com::Variant> args{com::Variant::I4(1), com::Variant::Str(u"<Tables/>"),
                                       com::Variant::Str(u"<properties/>")};
  // A qualified name, the same name in other letter case, and the bare procedure name must all
  // reach ExcelExport.Export. calls_ is cleared so each form is counted alone.
  for (std::u16string_view macro : {u"ExcelExport.Export", u"excelexport.EXPORT", u"Export"}) {
    calls_.clear();
    Status status = RunMacro(project_, macro, args);
    ASSERT_TRUE(status) << status.message();
    ASSERT_EQ(calls_.size(), 1u);
    // The fourth value, 7, comes from the module's own call, not from args.
    EXPECT_EQ(calls_[0], (std::vector<com::Variant>{args[0], args[1], args[2], com::Variant::I4(7)}));
  }
}

TEST_F(MacroRunnerTest, WhatCannotRunFailsWithAClearError) {
  struct Case {
    std::u16string macro;
    size_t args;
    com::HRESULT code;
    std::string message_part;
  };
  // Each case passes c.args empty Variants. Only the two-argument Export case gives a count the
  // procedure does not take, and it expects a code other than kCannotRunMacro.
  const Case cases[] = {
      {u"Missing.Export", 3, kCannotRunMacro, "Cannot run the macro 'Missing.Export'"},
      {u"ExcelExport.Missing", 0, kCannotRunMacro, "Cannot run the macro 'ExcelExport.Missing'"},
      {u"CTableRender.Render", 0, kCannotRunMacro, "Cannot run the macro"},
      {u"BadSyntax.X", 0, kCannotRunMacro, "Compile error in module 'BadSyntax'"},
      {u"ExcelExport.Export", 2, com::MakeHresult(0x800A01C2), "Wrong number of arguments"},
      {u"ExcelExport.Broken", 0, com::MakeHresult(0x80040201), "the table has no rows"},
      {u"ExcelExport.Unknown", 0, com::MakeHresult(0x800A01A8), "NoSuchRenderer"},
      {u"", 0, kCannotRunMacro, "Cannot run the macro"},
  };
  for (const Case& c : cases) {
    Status status = RunMacro(project_, c.macro, std::vector<com::Variant>(c.args));
    EXPECT_EQ(status.code(), c.code) << status.message();
    EXPECT_NE(status.message().find(c.message_part), std::string::npos) << status.message();
  }
  // No case may reach the renderer's Export; Broken calls Fail, which records nothing.
  EXPECT_TRUE(calls_.empty());
}

TEST_F(MacroRunnerTest, ARendererIsOfferedOnlyWhileRegistered) {
  {
    auto replacement = std::make_shared<script::NativeObject>();
    int replaced = 0;
    replacement->AddMethod(u"Export", [&replaced](std::vector<com::Variant*>&) { ++replaced; return com::Variant(); });
    // This name differs from TestRenderer only in letter case, yet the registration takes over for
    // as long as it is in scope.
    NativeMacroRegistration over(u"testrenderer", replacement);
    ASSERT_TRUE(RunMacro(project_, u"ExcelExport.Export", std::vector<com::Variant>(3)));
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(calls_.empty());
  }
  // Once the inner registration is destroyed, the fixture's renderer answers again, so
  // registrations under one name stack rather than replace each other.
  ASSERT_TRUE(RunMacro(project_, u"ExcelExport.Export", std::vector<com::Variant>(3)));
  EXPECT_EQ(calls_.size(), 1u) << "the earlier registration is back";
  // Dropping the last registration leaves no object under the name, and the module then fails with
  // the same code as the Unknown case.
  registration_.reset();
  EXPECT_EQ(FindNativeMacroObject(u"TestRenderer"), nullptr);
  EXPECT_EQ(RunMacro(project_, u"ExcelExport.Export", std::vector<com::Variant>(3)).code(),
            com::MakeHresult(0x800A01A8));
}

}  // namespace
}  // namespace tabulyx::office::vba
