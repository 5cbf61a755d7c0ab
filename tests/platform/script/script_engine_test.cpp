// Tests of the script engine: its life cycle, running procedures against
// native objects, and the dispatch errors a host sees.
#include "platform/script/script_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/script/script_error.h"

namespace tabulyx::script {
namespace {

class Site : public ScriptSite {
 public:
  com::LCID GetLCID() override { return com::LOCALE_EN_US; }
};

// This puts a VBScript error number into the low bits of the HRESULT. For example, VbError(424)
// gives 0x800A01A8.
constexpr com::HRESULT VbError(unsigned number) { return com::MakeHresult(0x800A0000u | number); }

// An engine running `script` with a native object "Renderer" whose methods
// record their calls.
class ScriptEngineTest : public ::testing::Test {
 protected:
  // Each test gets a fresh Renderer, and Load adds it to the engine. The lambdas capture this, so
  // they record into the fixture's calls vector.
  void SetUp() override {
    renderer = std::make_shared<NativeObject>();
    // Export converts every argument to a string with invariant rules and uses "?" when a
    // conversion fails. The checks show True becoming -1, False becoming 0, and Empty becoming "".
    renderer->AddMethod(u"Export", [this](std::vector<com::Variant*>& args) {
      std::u16string line = u"Export";
      for (com::Variant* a : args) {
        com::Variant text;
        line += u" ";
        line += com::Succeeded(com::ChangeTypeInvariant(text, *a, com::VT_BSTR)) ? text.str() : u"?";
      }
      calls.push_back(line);
      return com::Variant();
    });
    // Writes its results into the caller's variables, as renderers that
    // return values through arguments do.
    renderer->AddMethod(u"Fill", [this](std::vector<com::Variant*>& args) {
      calls.push_back(u"Fill");
      *args.at(0) = com::Variant::Str(u"filled");
      *args.at(1) = com::Variant::I4(args.at(1)->i4() + 1);
      return com::Variant();
    });
    renderer->AddMethod(u"Fail", [](std::vector<com::Variant*>&) -> com::Variant {
      // Throwing a ScriptError carries its own code, source and description into the exception
      // record (see the "Raises" case at 607).
      throw ScriptError(com::VB_OBJECT_ERROR, u"CTextRenderer.Export", u"CTextRenderer.Export: no tables");
    });
    renderer->AddMethod(u"Crash", [](std::vector<com::Variant*>&) -> com::Variant {
      // A standard exception becomes E_FAIL, with its what() text in the description.
      throw std::runtime_error("disk on fire");
    });
    // An exception of any other type also becomes E_FAIL, but there is no text to report.
    renderer->AddMethod(u"Odd", [](std::vector<com::Variant*>&) -> com::Variant { throw 42; });
  }

  // Parses `script` and returns its dispatch object (null on failure).
  com::ComPtr<com::IDispatch> Load(std::u16string_view script) {
    // The order of calls matters. InitNew needs a site, and parsing needs InitNew (see LifeCycle).
    // The steps use EXPECT, so a failure is recorded, the remaining steps still run, and the
    // returned dispatch may be null.
    engine = CreateScriptEngine(u"VBScript");
    EXPECT_TRUE(engine);
    engine->AddNativeObject(u"Renderer", renderer);
    EXPECT_EQ(engine->SetScriptSite(&site), com::S_OK);
    EXPECT_EQ(engine->InitNew(), com::S_OK);
    com::ExcepInfo excep;
    EXPECT_EQ(engine->ParseScriptText(script, &excep), com::S_OK) << com::Narrow(excep.description);
    EXPECT_EQ(engine->SetScriptState(ScriptState::Connected), com::S_OK);
    com::ComPtr<com::IDispatch> dispatch;
    EXPECT_EQ(engine->GetScriptDispatch(dispatch), com::S_OK);
    return dispatch;
  }

  // Calls procedure `name` with `args` in call order (by reference).
  com::HRESULT Call(com::IDispatch* d, const std::u16string& name, std::vector<com::Variant*> args,
                    com::ExcepInfo* excep = nullptr) {
    com::DISPID id = com::DISPID_UNKNOWN;
    com::HRESULT hr = d->GetIDsOfNames(name, com::LOCALE_EN_US, &id);
    if (com::Failed(hr)) return hr;
    com::DispParams params;
    // IDispatch passes arguments in reverse order, so the list is reversed here and callers can
    // write it in call order.
    params.args.assign(args.rbegin(), args.rend());  // last argument first
    // The result is seeded with a non-empty value, so the check at 540 proves that Invoke cleared
    // it for a Sub.
    com::Variant result = com::Variant::I4(99);
    hr = d->Invoke(id, com::LOCALE_EN_US, com::DISPATCH_METHOD, params, &result, excep);
    if (hr == com::S_OK) {
      EXPECT_TRUE(result.IsEmpty());  // a Sub returns nothing
    }
    return hr;
  }

  Site site;
  std::shared_ptr<NativeObject> renderer;
  std::unique_ptr<ScriptEngine> engine;
  std::vector<std::u16string> calls;
};

// Procedure, object and method names all match without regard to case: "export" and
// "renderer.EXPORT" both resolve.
TEST_F(ScriptEngineTest, RunsTheStatementsInOrderWithLiterals) {
  auto d = Load(
      u"Sub Export(sTables, sProperties)\n"
      u"  Renderer.Export sTables, sProperties\n"
      u"  renderer.EXPORT \"text\", 12, -3, True, False\n"
      u"End Sub\n");
  com::Variant tables = com::Variant::Str(u"<Document/>");
  com::Variant properties = com::Variant::Str(u"<properties/>");
  ASSERT_EQ(Call(d.get(), u"export", {&tables, &properties}), com::S_OK);
  EXPECT_EQ(calls, (std::vector<std::u16string>{u"Export <Document/> <properties/>", u"Export text 12 -3 -1 0"}));
}

// Parameters pass straight through to the native method by reference. The literal call gets its
// own temporaries, so "literal" and 5 never reach a or b.
TEST_F(ScriptEngineTest, ByReferenceArgumentsReachTheCaller) {
  auto d = Load(
      u"Sub Run(a, b)\n"
      u"  Renderer.Fill a, b\n"
      u"  Renderer.Fill a, b\n"
      u"  Renderer.Fill \"literal\", 5\n"
      u"  Renderer.Export a, b\n"
      u"End Sub\n");
  com::Variant a = com::Variant::Str(u"before");
  com::Variant b = com::Variant::I4(1);
  ASSERT_EQ(Call(d.get(), u"Run", {&a, &b}), com::S_OK);
  EXPECT_EQ(a, com::Variant::Str(u"filled"));
  EXPECT_EQ(b, com::Variant::I4(3));
  // A literal is a fresh copy for each call; changing it changes nothing else.
  ASSERT_EQ(Call(d.get(), u"Run", {&a, &b}), com::S_OK);
  // Two more Fill calls take b from 3 to 5. The Export line shows both variables as last filled.
  EXPECT_EQ(b, com::Variant::I4(5));
  EXPECT_EQ(calls.back(), u"Export filled 5");
}

TEST_F(ScriptEngineTest, UndeclaredNames) {
  // Without Option Explicit an unknown name is an Empty variable.
  auto loose = Load(u"Sub Run()\n  Renderer.Export missing\nEnd Sub");
  ASSERT_EQ(Call(loose.get(), u"Run", {}), com::S_OK);
  EXPECT_EQ(calls, (std::vector<std::u16string>{u"Export "}));
}

// With Option Explicit, every failing procedure returns DISP_E_EXCEPTION and fills the record with
// its scode, source and description.
TEST_F(ScriptEngineTest, RuntimeErrorsBecomeExceptionRecords) {
  auto d = Load(
      u"Option Explicit\n"
      u"Sub Undeclared()\n  Renderer.Export missing\nEnd Sub\n"
      u"Sub NoObject()\n  Nothing.Export\nEnd Sub\n"
      u"Sub NoMethod()\n  Renderer.Vanish\nEnd Sub\n"
      u"Sub Raises()\n  Renderer.Fail\n  Renderer.Export \"not reached\"\nEnd Sub\n"
      u"Sub Crashes()\n  Renderer.Crash\nEnd Sub\n"
      u"Sub Odd()\n  Renderer.Odd\nEnd Sub\n");
  struct Case {
    const char16_t* procedure;
    com::HRESULT scode;
    std::u16string source;
    std::u16string description_part;
  } cases[] = {
      {u"Undeclared", VbError(500), u"Microsoft VBScript runtime error", u"Variable is undefined: 'missing'"},
      {u"NoObject", VbError(424), u"Microsoft VBScript runtime error", u"Object required: 'Nothing'"},
      {u"NoMethod", VbError(438), u"Microsoft VBScript runtime error", u"'Renderer.Vanish'"},
      {u"Raises", com::VB_OBJECT_ERROR, u"CTextRenderer.Export", u"CTextRenderer.Export: no tables"},
      {u"Crashes", com::E_FAIL, u"Microsoft VBScript runtime error", u"disk on fire"},
      {u"Odd", com::E_FAIL, u"Microsoft VBScript runtime error", u""},
  };
  for (const Case& c : cases) {
    com::ExcepInfo excep;
    EXPECT_EQ(Call(d.get(), c.procedure, {}, &excep), com::DISP_E_EXCEPTION) << com::Narrow(c.procedure);
    EXPECT_EQ(excep.scode, c.scode) << com::Narrow(c.procedure);
    EXPECT_EQ(excep.source, c.source) << com::Narrow(c.procedure);
    EXPECT_NE(excep.description.find(c.description_part), std::u16string::npos)
        << com::Narrow(c.procedure) << ": " << com::Narrow(excep.description);
    // Without a record the failure still comes back.
    EXPECT_EQ(Call(d.get(), c.procedure, {}, nullptr), com::DISP_E_EXCEPTION);
  }
  // "Raises" has a second Export statement, and the empty calls vector proves that running stops
  // at the first failing statement.
  EXPECT_TRUE(calls.empty()) << "nothing after a failing statement runs";
}

TEST_F(ScriptEngineTest, DispatchErrors) {
  auto d = Load(u"Sub First(a)\nEnd Sub\nSub Second()\nEnd Sub\n");
  com::DISPID first = 0, second = 0, unknown = 0;
  EXPECT_EQ(d->GetIDsOfNames(u"FIRST", com::LOCALE_EN_US, &first), com::S_OK);
  EXPECT_EQ(d->GetIDsOfNames(u"second", com::LOCALE_EN_US, &second), com::S_OK);
  EXPECT_NE(first, second);
  // An unknown name also resets the out id to DISPID_UNKNOWN, so the caller does not keep a stale
  // id.
  EXPECT_EQ(d->GetIDsOfNames(u"Third", com::LOCALE_EN_US, &unknown), com::DISP_E_UNKNOWNNAME);
  EXPECT_EQ(unknown, com::DISPID_UNKNOWN);
  EXPECT_EQ(d->GetIDsOfNames(u"First", com::LOCALE_EN_US, nullptr), com::E_POINTER);

  com::Variant one = com::Variant::I4(1);
  com::DispParams none, single{{&one}, {}}, two{{&one, &one}, {}}, null_arg{{nullptr}, {}};
  // First takes exactly one parameter, so zero or two arguments give DISP_E_BADPARAMCOUNT.
  EXPECT_EQ(d->Invoke(first, 0, com::DISPATCH_METHOD, none, nullptr, nullptr), com::DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(d->Invoke(first, 0, com::DISPATCH_METHOD, two, nullptr, nullptr), com::DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(d->Invoke(first, 0, com::DISPATCH_METHOD, null_arg, nullptr, nullptr), com::E_POINTER);
  // Procedures answer a method call even when property-get is also asked for. A property-put alone
  // finds no member.
  EXPECT_EQ(d->Invoke(first, 0, com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET, single, nullptr, nullptr),
            com::S_OK);
  EXPECT_EQ(d->Invoke(first, 0, com::DISPATCH_PROPERTYPUT, single, nullptr, nullptr), com::DISP_E_MEMBERNOTFOUND);
  // None of the ids 0, -1, 3 and 1000 belongs to either procedure here.
  for (com::DISPID id : {0, -1, 3, 1000})
    EXPECT_EQ(d->Invoke(id, 0, com::DISPATCH_METHOD, none, nullptr, nullptr), com::DISP_E_MEMBERNOTFOUND) << id;
}

TEST_F(ScriptEngineTest, CompileErrorsComeBackAsSyntaxErrors) {
  // The language name matches without regard to case.
  engine = CreateScriptEngine(u"vbscript");
  ASSERT_TRUE(engine);
  ASSERT_EQ(engine->SetScriptSite(&site), com::S_OK);
  ASSERT_EQ(engine->InitNew(), com::S_OK);
  com::ExcepInfo excep;
  // A compile error gives OLESCRIPT_E_SYNTAX and fills the record. The description ends with the
  // 1-based line number of the error.
  EXPECT_EQ(engine->ParseScriptText(u"Sub A\n  Renderer.Export \"open\nEnd Sub", &excep), OLESCRIPT_E_SYNTAX);
  EXPECT_EQ(excep.scode, OLESCRIPT_E_SYNTAX);
  EXPECT_EQ(excep.source, u"Microsoft VBScript compilation error");
  EXPECT_EQ(excep.description, u"Unterminated string constant (line 2)");
  com::ComPtr<com::IDispatch> d;
  EXPECT_EQ(engine->GetScriptDispatch(d), com::E_FAIL);  // nothing was parsed
}

TEST_F(ScriptEngineTest, LifeCycle) {
  // Only VBScript is available, so other names and the empty name give no engine.
  EXPECT_FALSE(CreateScriptEngine(u"JScript"));
  EXPECT_FALSE(CreateScriptEngine(u""));

  ScriptEngine e;
  com::ExcepInfo excep;
  com::ComPtr<com::IDispatch> d;
  EXPECT_EQ(e.state(), ScriptState::Uninitialized);
  // The engine has to go through SetScriptSite, then InitNew, then parsing. Each call made too
  // early returns E_UNEXPECTED.
  EXPECT_EQ(e.ParseScriptText(u"", &excep), com::E_UNEXPECTED);  // before InitNew
  EXPECT_EQ(e.InitNew(), com::E_UNEXPECTED);                    // no site yet
  EXPECT_EQ(e.SetScriptState(ScriptState::Connected), com::E_UNEXPECTED);
  EXPECT_EQ(e.SetScriptSite(nullptr), com::E_POINTER);
  ASSERT_EQ(e.SetScriptSite(&site), com::S_OK);
  ASSERT_EQ(e.InitNew(), com::S_OK);
  EXPECT_EQ(e.state(), ScriptState::Initialized);
  // The engine is initialized but no script has been parsed yet, so there is nothing to dispatch
  // to.
  EXPECT_EQ(e.GetScriptDispatch(d), com::E_FAIL);
  ASSERT_EQ(e.ParseScriptText(u"Sub A\nEnd Sub", nullptr), com::S_OK);
  ASSERT_EQ(e.SetScriptState(ScriptState::Connected), com::S_OK);
  ASSERT_EQ(e.GetScriptDispatch(d), com::S_OK);
  EXPECT_EQ(e.Close(), com::S_OK);
  EXPECT_EQ(e.state(), ScriptState::Closed);
  EXPECT_EQ(e.GetScriptDispatch(d), com::E_FAIL);
  // A closed engine takes no further calls that would set it up again.
  EXPECT_EQ(e.InitNew(), com::E_UNEXPECTED);
  EXPECT_EQ(e.SetScriptSite(&site), com::E_UNEXPECTED);
  // A dispatch object handed out before closing still works on its own.
  com::DispParams none;
  // Id 1 here is Sub A, the script's only procedure.
  EXPECT_EQ(d->Invoke(1, 0, com::DISPATCH_METHOD, none, nullptr, nullptr), com::S_OK);
}

}  // namespace
}  // namespace tabulyx::script
