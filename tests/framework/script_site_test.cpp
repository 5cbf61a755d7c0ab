// The script site: starting the engine with a script, reporting a script
// that does not parse, and replacing a leftover engine.
#include "framework/script_host/active_script_site.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/script/script_error.h"
#include "tests/framework/test_module_fixture.h"

namespace tabulyx::framework {
namespace {

constexpr std::uint32_t kParseFailed = 2010;

class ScriptSiteTest : public ::testing::Test {
 protected:
  // Gives the site the test module, the parse-failure id, and a callback that adds a native
  // "Renderer" object to the engine. Its Run method counts calls and throws ScriptError when its
  // first argument is the string "fail".
  ScriptSiteTest()
      : site_(testing::TestModuleInfo().module, kParseFailed, [this](script::ScriptEngine& engine) {
          auto object = std::make_shared<script::NativeObject>();
          object->AddMethod(u"Run", [this](std::vector<com::Variant*>& args) {
            ++calls_;
            if (!args.empty() && args[0]->type() == com::VT_BSTR && args[0]->str() == u"fail")
              throw script::ScriptError(com::VB_OBJECT_ERROR, u"CTest::Run", u"it failed");
            return com::Variant();
          });
          engine.AddNativeObject(u"Renderer", object);
        }) {}

  // Fetches the script's dispatch, resolves "EXPORT", and invokes it as a method with one string
  // argument. It returns the first failing HRESULT. The upper-case name finding Sub Export shows
  // that lookup ignores case.
  com::HRESULT Call(const std::u16string& argument, com::ExcepInfo* excep) {
    com::ComPtr<com::IDispatch> dispatch;
    com::HRESULT hr = site_.GetScriptDispatch(dispatch);
    if (com::Failed(hr)) return hr;
    com::DISPID id = 0;
    hr = dispatch->GetIDsOfNames(u"EXPORT", com::LOCALE_SYSTEM_DEFAULT, &id);
    if (com::Failed(hr)) return hr;
    com::Variant arg = com::Variant::Str(argument);
    com::DispParams params;
    params.args = {&arg};
    return dispatch->Invoke(id, com::LOCALE_SYSTEM_DEFAULT, com::DISPATCH_METHOD, params, nullptr, excep);
  }

  int calls_ = 0;
  CActiveScriptSite site_;
};

// Export forwards its argument to Renderer.Run, so a script call reaches the counting method.
constexpr char16_t kScript[] = u"Option Explicit\nSub Export(s)\n  Renderer.Run s\nEnd Sub\n";

TEST_F(ScriptSiteTest, StartsTheScriptAndCallsItsEntryPoint) {
  ASSERT_EQ(site_.StartScript(script::CreateScriptEngine(u"vbscript"), kScript), com::S_OK);
  com::ExcepInfo excep;
  EXPECT_EQ(Call(u"ok", &excep), com::S_OK);
  EXPECT_EQ(calls_, 1);
}

TEST_F(ScriptSiteTest, ScriptThatDoesNotParseIsReportedWithTheEnginesDescription) {
  // Without "End Sub" the script cannot parse.
  EXPECT_EQ(site_.StartScript(script::CreateScriptEngine(u"VBScript"), u"Sub Export(s)\n  Renderer.Run s\n"),
            script::OLESCRIPT_E_SYNTAX);
  auto info = com::GetErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(com::Narrow(info->description), "script parse failed: Expected 'End Sub' (line 1): 0X80020101");
  // After a parse failure no engine is kept, so GetScriptDispatch returns E_FAIL.
  EXPECT_FALSE(site_.HasEngine());
  EXPECT_EQ(site_.GetScriptDispatch(*std::make_unique<com::ComPtr<com::IDispatch>>()), com::E_FAIL);
}

TEST_F(ScriptSiteTest, RaisedErrorsReachTheCallerAndANewStartReplacesTheEngine) {
  ASSERT_EQ(site_.StartScript(script::CreateScriptEngine(u"VBScript"), kScript), com::S_OK);
  com::ExcepInfo excep;
  EXPECT_EQ(Call(u"fail", &excep), com::DISP_E_EXCEPTION);
  EXPECT_EQ(excep.source, u"CTest::Run");
  EXPECT_EQ(excep.description, u"it failed");
  EXPECT_EQ(excep.scode, com::VB_OBJECT_ERROR);
  EXPECT_TRUE(site_.HasEngine());  // left open after a failed call
  // A second start succeeds over the engine still open and replaces it.
  ASSERT_EQ(site_.StartScript(script::CreateScriptEngine(u"VBScript"), kScript), com::S_OK);
  EXPECT_EQ(Call(u"ok", &excep), com::S_OK);
  site_.CloseScript();
  EXPECT_FALSE(site_.HasEngine());
}

TEST(ScriptEngineCreation, OnlyVBScriptIsRegistered) {
  EXPECT_NE(script::CreateScriptEngine(u"VBScript"), nullptr);
  EXPECT_EQ(script::CreateScriptEngine(u"JScript"), nullptr);
}

}  // namespace
}  // namespace tabulyx::framework
