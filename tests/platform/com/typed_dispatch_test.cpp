// Tests of late binding from a type library description: name lookup, choice
// of the entry, argument checks and coercion, results and exception records.
#include "platform/com/typed_dispatch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/support_error_info.h"

namespace tabulyx::com {
namespace {

// Exercises TypedInvoke and TypedGetIDsOfNames against two hand-built InterfaceInfo tables and a
// FakeTarget. The target stores property values, records every call and can fail or throw on
// request. The fixture builds DispParams the way a late-bound caller does, with positional
// arguments last first and a put's value named DISPID_PROPERTYPUT. It also keeps the ExcepInfo,
// ErrorSource and argument-error index that TypedInvoke fills. The tests cover name lookup in any
// case, the choice of get, put or method by flags, refusals that must never reach the target,
// coercion of arguments and results to the declared types, and how failures and escaping
// exceptions become HRESULTs and exception records.
ParamInfo In(std::u16string name, VarType type, bool optional = false) { return {std::move(name), type, optional}; }

// Mirrors IExport: PropertiesXml is the default member.
InterfaceInfo ExportInterface() {
  InterfaceInfo i;
  i.name = u"IExport";
  // Each row is id, name, kind, parameters, declared result type and help text; the get and the
  // put share id 0, so only the flags choose between them.
  i.members = {
      {0, u"PropertiesXml", MemberKind::PropertyGet, {}, VT_BSTR, u"property PropertiesXml"},
      {0, u"PropertiesXml", MemberKind::PropertyPut, {In(u"pVal", VT_BSTR)}, VT_EMPTY, u"property PropertiesXml"},
      {1, u"Export", MemberKind::Method, {In(u"TablesXml", VT_BSTR)}, VT_VARIANT, u"method Export"},
  };
  return i;
}

// A few IRenderer members: a boolean, an enumeration, a read-only text and Render.
InterfaceInfo RendererInterface() {
  InterfaceInfo i;
  i.name = u"IRenderer";
  // Id 6789 has only a get, which makes Css read-only, and Render's second parameter is an
  // optional variant.
  i.members = {
      {2, u"PrintingPageBreak", MemberKind::PropertyGet, {}, VT_BOOL, {}},
      {2, u"PrintingPageBreak", MemberKind::PropertyPut, {In(u"pVal", VT_BOOL)}, VT_EMPTY, {}},
      {3, u"DisplayOption", MemberKind::PropertyGet, {}, VT_I4, {}},
      {3, u"DisplayOption", MemberKind::PropertyPut, {In(u"pVal", VT_I4)}, VT_EMPTY, {}},
      {6789, u"Css", MemberKind::PropertyGet, {}, VT_BSTR, {}},
      {50, u"Render", MemberKind::Method, {In(u"TablesXml", VT_BSTR), In(u"Output", VT_VARIANT, true)}, VT_VARIANT, {}},
  };
  return i;
}

const InterfaceInfo kExport = ExportInterface();
const InterfaceInfo kRenderer = RendererInterface();
// Both bits are set, so either a method or a property get may answer; DefaultMemberPutAndGet and
// MethodByNameInAnyCase show each one being chosen.
constexpr std::uint16_t kCall = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

// Type and text of a variant, for comparisons with readable failures.
std::string Show(const Variant& v) {
  // Error variants print their code rather than converting to text. Anything else shows its type
  // and invariant text, or its type alone when it has no text form.
  if (v.type() == VT_ERROR) return "error " + std::to_string(static_cast<std::uint32_t>(v.scode()));
  Variant text;
  if (Failed(ChangeTypeInvariant(text, v, VT_BSTR))) return "vt " + std::to_string(v.type());
  return "vt " + std::to_string(v.type()) + " " + Narrow(text.str());
}

std::vector<std::string> ShowAll(const std::vector<Variant>& vs) {
  std::vector<std::string> out;
  for (const Variant& v : vs) out.push_back(Show(v));
  return out;
}

// Keeps property values by dispatch id, records every call and fails on request.
class FakeTarget : public DispatchTarget {
 public:
  struct Call {
    DISPID id;
    MemberKind kind;
    std::vector<Variant> args;
  };

  HRESULT InvokeMember(const MemberInfo& member, std::vector<Variant>& args, Variant* result) override {
    // The call is recorded before any throw or failure, so an empty calls list shows that
    // TypedInvoke refused the call itself.
    calls.push_back({member.id, member.kind, args});
    if (throw_bad_alloc) throw std::bad_alloc();
    if (throw_other) throw std::runtime_error("broken");
    if (Failed(fail_with)) {
      // The error record goes on the thread before the failure is returned, as a member reporting
      // rich errors would do.
      if (error) SetErrorInfo(error);
      return fail_with;
    }
    switch (member.kind) {
      // std::map::operator[] creates an empty Variant for an id that was never put, so a get of an
      // unset property returns empty.
      case MemberKind::PropertyGet: *result = values[member.id]; break;
      // args is in declaration order, so the put's value, its last parameter, is at the back.
      case MemberKind::PropertyPut: values[member.id] = args.back(); break;
      case MemberKind::Method: *result = method_result; break;
    }
    return S_OK;
  }

  std::vector<Call> calls;
  std::map<DISPID, Variant> values;
  Variant method_result = Variant::Str(u"rendered");
  HRESULT fail_with = S_OK;
  std::shared_ptr<const ErrorInfo> error;  // left on the thread when failing
  bool throw_bad_alloc = false;
  bool throw_other = false;
};

// Arguments of one call: positional ones written first to last as a caller
// does (reversed into the array), a put's value passed under its name.
struct Args {
  std::vector<Variant> values;  // what the pointers of the last call refer to

  DispParams Positional(std::vector<Variant> first_to_last) {
    // DispParams holds arguments last first, so the caller's list is stored reversed. The pointers
    // refer into values and dangle once the next call reassigns it.
    values.assign(first_to_last.rbegin(), first_to_last.rend());
    DispParams p;
    for (Variant& v : values) p.args.push_back(&v);
    return p;
  }
  DispParams PutValue(Variant v) {
    values = {std::move(v)};
    // A single argument named DISPID_PROPERTYPUT, the form a property put needs for its value.
    return DispParams{{&values[0]}, {DISPID_PROPERTYPUT}};
  }
};

class TypedDispatchTest : public ::testing::Test {
 protected:
  // Error information is kept per thread, so it is cleared after each test to stop one test's
  // record from reaching the next.
  void TearDown() override { SetErrorInfo(nullptr); }

  HRESULT Invoke(const InterfaceInfo& info, DISPID id, std::uint16_t flags, DispParams params,
                 Variant* result = nullptr) {
    return TypedInvoke(info, target, id, flags, params, result, &excep, source, &arg_err);
  }
  HRESULT Call(const InterfaceInfo& info, DISPID id, std::vector<Variant> first_to_last, Variant* result = nullptr,
               std::uint16_t flags = kCall) {
    return Invoke(info, id, flags, args.Positional(std::move(first_to_last)), result);
  }
  HRESULT Put(const InterfaceInfo& info, DISPID id, Variant value) {
    // The result starts out non-empty so the check below shows that a successful put clears it.
    Variant result = Variant::Str(u"stale");
    HRESULT hr = Invoke(info, id, DISPATCH_PROPERTYPUT, args.PutValue(std::move(value)), &result);
    if (Succeeded(hr)) {
      EXPECT_TRUE(result.IsEmpty()) << "a put has no result";
    }
    return hr;
  }

  FakeTarget target;
  Args args;
  ExcepInfo excep;
  // Turns on rich errors and names the source that exception records fall back to when the member
  // leaves none.
  ErrorSource source{true, u"Flatwright.Export"};
  // 999 is a sentinel; an index is written only when a specific argument is at fault.
  unsigned arg_err = 999;
};

TEST(TypedGetIDsOfNamesTest, NamesMatchInAnyCase) {
  struct Case {
    std::u16string name;
    DISPID id;
  };
  for (const Case& c : std::vector<Case>{{u"PropertiesXml", 0}, {u"propertiesxml", 0}, {u"EXPORT", 1},
                                         {u"eXpOrT", 1}}) {
    DISPID id = 77;
    EXPECT_EQ(TypedGetIDsOfNames(kExport, c.name, &id), S_OK) << Narrow(c.name);
    EXPECT_EQ(id, c.id) << Narrow(c.name);
  }
  DISPID id = 77;
  EXPECT_EQ(TypedGetIDsOfNames(kRenderer, u"css", &id), S_OK);
  EXPECT_EQ(id, 6789);
}

TEST(TypedGetIDsOfNamesTest, UnknownNamesAndNullOut) {
  // Near misses and the empty name fail, and so does TablesXml, which names a parameter rather
  // than a member; each failure writes DISPID_UNKNOWN.
  for (const std::u16string name : {u"Exports", u"Expor", u"", u"TablesXml"}) {
    DISPID id = 77;
    EXPECT_EQ(TypedGetIDsOfNames(kExport, name, &id), DISP_E_UNKNOWNNAME) << Narrow(name);
    EXPECT_EQ(id, DISPID_UNKNOWN) << Narrow(name);
  }
  // A null output pointer is refused with E_POINTER.
  EXPECT_EQ(TypedGetIDsOfNames(kExport, u"Export", nullptr), E_POINTER);
}

TEST_F(TypedDispatchTest, DefaultMemberPutAndGet) {
  // obj = value and value = obj, as VB compiles them for the default member.
  ASSERT_EQ(Put(kExport, DISPID_VALUE, Variant::Str(u"<properties/>")), S_OK);
  // Id 0 with both bits, or with the get bit alone, reaches the property get, because no method
  // has that id.
  for (std::uint16_t flags : {kCall, DISPATCH_PROPERTYGET}) {
    Variant result;
    ASSERT_EQ(Call(kExport, DISPID_VALUE, {}, &result, flags), S_OK);
    EXPECT_EQ(Show(result), Show(Variant::Str(u"<properties/>")));
  }
  // One put and then two gets, with the put recorded first.
  ASSERT_EQ(target.calls.size(), 3u);
  EXPECT_EQ(target.calls[0].kind, MemberKind::PropertyPut);
  EXPECT_EQ(target.calls[1].kind, MemberKind::PropertyGet);
}

TEST_F(TypedDispatchTest, MethodByNameInAnyCase) {
  for (const std::u16string name : {u"Export", u"export", u"EXPORT"}) {
    DISPID id = DISPID_UNKNOWN;
    ASSERT_EQ(TypedGetIDsOfNames(kExport, name, &id), S_OK);
    for (std::uint16_t flags : {kCall, DISPATCH_METHOD}) {
      target.calls.clear();
      Variant result;
      ASSERT_EQ(Call(kExport, id, {Variant::Str(u"<tables/>")}, &result, flags), S_OK) << Narrow(name);
      EXPECT_EQ(Show(result), Show(Variant::Str(u"rendered")));
      ASSERT_EQ(target.calls.size(), 1u);
      // Whatever case the name takes, the id found is Export's 1, and the target sees a method
      // call with the text unchanged.
      EXPECT_EQ(target.calls[0].id, 1);
      EXPECT_EQ(target.calls[0].kind, MemberKind::Method);
      EXPECT_EQ(ShowAll(target.calls[0].args), ShowAll({Variant::Str(u"<tables/>")}));
    }
  }
}

// Refused calls never reach the object, name the argument at fault and leave
// the result alone.
TEST_F(TypedDispatchTest, RefusedCalls) {
  const Variant text = Variant::Str(u"x");
  const Variant missing = Variant::MissingParam();
  struct Case {
    const char* what;
    const InterfaceInfo& info;
    DISPID id;
    std::uint16_t flags;
    std::vector<Variant> args;  // array order: named first, then positional last first
    std::vector<DISPID> named;
    HRESULT hr;
    std::optional<unsigned> arg = std::nullopt;
    int null_at = -1;
  };
  // arg is the array index of the argument at fault, counted in the same last-first order. In
  // "Null for the first of two" the array is {1, Null}, so index 1 is Render's first parameter, a
  // text that Null cannot become. null_at replaces one array pointer with null.
  const std::vector<Case> cases = {
      {"unknown id", kExport, 99, kCall, {}, {}, DISP_E_MEMBERNOTFOUND},
      {"put of a read-only property", kRenderer, 6789, DISPATCH_PROPERTYPUT, {text}, {DISPID_PROPERTYPUT},
       DISP_E_MEMBERNOTFOUND},
      {"method asked as a get", kExport, 1, DISPATCH_PROPERTYGET, {text}, {}, DISP_E_MEMBERNOTFOUND},
      {"property asked as a method", kExport, 0, DISPATCH_METHOD, {}, {}, DISP_E_MEMBERNOTFOUND},
      {"no invoke kind", kExport, 1, 0, {text}, {}, DISP_E_MEMBERNOTFOUND},
      {"put without the named value", kExport, 0, DISPATCH_PROPERTYPUT, {text}, {}, DISP_E_PARAMNOTFOUND},
      {"put with another name", kExport, 0, DISPATCH_PROPERTYPUT, {text}, {5}, DISP_E_PARAMNOTFOUND, 0u},
      {"named value for a method", kExport, 1, DISPATCH_METHOD, {text}, {DISPID_PROPERTYPUT}, DISP_E_PARAMNOTFOUND,
       0u},
      {"value named twice", kExport, 0, DISPATCH_PROPERTYPUT, {text, text}, {DISPID_PROPERTYPUT, DISPID_PROPERTYPUT},
       DISP_E_PARAMNOTFOUND, 1u},
      {"Export without its argument", kExport, 1, kCall, {}, {}, DISP_E_BADPARAMCOUNT},
      {"Export with two", kExport, 1, kCall, {text, text}, {}, DISP_E_BADPARAMCOUNT},
      {"Render without any", kRenderer, 50, kCall, {}, {}, DISP_E_BADPARAMCOUNT},
      {"Render with three", kRenderer, 50, kCall, {text, text, text}, {}, DISP_E_BADPARAMCOUNT},
      {"get with an argument", kExport, 0, kCall, {text}, {}, DISP_E_BADPARAMCOUNT},
      {"put with an extra argument", kExport, 0, DISPATCH_PROPERTYPUT, {text, text}, {DISPID_PROPERTYPUT},
       DISP_E_BADPARAMCOUNT},
      {"text for an integer", kRenderer, 3, DISPATCH_PROPERTYPUT, {Variant::Str(u"abc")}, {DISPID_PROPERTYPUT},
       DISP_E_TYPEMISMATCH, 0u},
      {"text for a boolean", kRenderer, 2, DISPATCH_PROPERTYPUT, {Variant::Str(u"yes")}, {DISPID_PROPERTYPUT},
       DISP_E_TYPEMISMATCH, 0u},
      {"Null for the first of two", kRenderer, 50, kCall, {Variant::I4(1), Variant::Null()}, {}, DISP_E_TYPEMISMATCH,
       1u},
      {"too large for an integer", kRenderer, 3, DISPATCH_PROPERTYPUT, {Variant::R8(1e10)}, {DISPID_PROPERTYPUT},
       DISP_E_OVERFLOW, 0u},
      {"required argument left out", kExport, 1, kCall, {missing}, {}, DISP_E_PARAMNOTFOUND, 0u},
      {"put value left out", kRenderer, 2, DISPATCH_PROPERTYPUT, {missing}, {DISPID_PROPERTYPUT},
       DISP_E_PARAMNOTFOUND, 0u},
      {"more names than arguments", kExport, 0, DISPATCH_PROPERTYPUT, {}, {DISPID_PROPERTYPUT}, E_INVALIDARG},
      {"null argument", kRenderer, 50, kCall, {text, text}, {}, E_INVALIDARG, 1u, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Variant> values = c.args;
    DispParams params{{}, c.named};
    for (Variant& v : values) params.args.push_back(&v);
    if (c.null_at >= 0) params.args[static_cast<std::size_t>(c.null_at)] = nullptr;
    Variant result = Variant::Str(u"untouched");
    // Reset for each case so an index left by an earlier row cannot make a later row pass.
    arg_err = 999;
    EXPECT_EQ(Invoke(c.info, c.id, c.flags, params, &result), c.hr);
    EXPECT_EQ(arg_err, c.arg.value_or(999));
    EXPECT_EQ(Show(result), Show(Variant::Str(u"untouched")));
    // No refusal may reach the target; the clear keeps one failing row from also failing the rows
    // after it.
    EXPECT_TRUE(target.calls.empty());
    target.calls.clear();
  }
}

// What the object receives: each argument in the declared type, in
// declaration order, missing optional ones marked.
TEST_F(TypedDispatchTest, ArgumentsArriveInDeclaredTypes) {
  const Variant missing = Variant::MissingParam();
  const Variant tables = Variant::Str(u"<tables/>");
  struct Case {
    const char* what;
    const InterfaceInfo& info;
    DISPID id;
    bool put;
    std::vector<Variant> given;  // first to last
    std::vector<Variant> seen;
  };
  // Coercions shown here: a boolean becomes the text -1 and empty becomes the empty text. 2.5
  // rounds half to even to 2, any non-zero integer is true, and True or false in any case reads as
  // a boolean. An omitted optional arrives as a missing-parameter variant, and a variant parameter
  // keeps what was given.
  const std::vector<Case> cases = {
      {"integer as text", kExport, 1, false, {Variant::I4(42)}, {Variant::Str(u"42")}},
      {"boolean as text", kExport, 1, false, {Variant::Bool(true)}, {Variant::Str(u"-1")}},
      {"empty as text", kExport, 1, false, {Variant()}, {Variant::Str(u"")}},
      {"text put", kExport, 0, true, {Variant::I2(7)}, {Variant::Str(u"7")}},
      {"digits as an integer", kRenderer, 3, true, {Variant::Str(u"2")}, {Variant::I4(2)}},
      {"real rounded half to even", kRenderer, 3, true, {Variant::R8(2.5)}, {Variant::I4(2)}},
      {"short as an integer", kRenderer, 3, true, {Variant::I2(3)}, {Variant::I4(3)}},
      {"-1 as a boolean", kRenderer, 2, true, {Variant::I4(-1)}, {Variant::Bool(true)}},
      {"0 as a boolean", kRenderer, 2, true, {Variant::I4(0)}, {Variant::Bool(false)}},
      {"1 as a boolean", kRenderer, 2, true, {Variant::I4(1)}, {Variant::Bool(true)}},
      {"True as a boolean", kRenderer, 2, true, {Variant::Str(u"True")}, {Variant::Bool(true)}},
      {"false as a boolean", kRenderer, 2, true, {Variant::Str(u"false")}, {Variant::Bool(false)}},
      {"boolean stays", kRenderer, 2, true, {Variant::Bool(false)}, {Variant::Bool(false)}},
      {"optional left off", kRenderer, 50, false, {tables}, {tables, missing}},
      {"optional passed as missing", kRenderer, 50, false, {tables, missing}, {tables, missing}},
      {"variant kept as given", kRenderer, 50, false, {tables, Variant::I4(5)}, {tables, Variant::I4(5)}},
      {"both coerced where declared", kRenderer, 50, false, {Variant::I4(1), Variant::Str(u"out.htm")},
       {Variant::Str(u"1"), Variant::Str(u"out.htm")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target.calls.clear();
    // A put passes only the first given value, under the put name; a call passes all of them
    // positionally.
    HRESULT hr = c.put ? Put(c.info, c.id, c.given.at(0)) : Call(c.info, c.id, c.given);
    ASSERT_EQ(hr, S_OK);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].id, c.id);
    EXPECT_EQ(target.calls[0].kind, c.put ? MemberKind::PropertyPut : MemberKind::Method);
    EXPECT_EQ(ShowAll(target.calls[0].args), ShowAll(c.seen));
  }
}

TEST_F(TypedDispatchTest, ByReferenceArgumentsAreOnlyRead) {
  Variant tables = Variant::I4(7);
  Variant output = Variant::R8(1.5);
  // Array order is last first, so &output is Render's second parameter and &tables its first.
  DispParams params{{&output, &tables}, {}};
  ASSERT_EQ(Invoke(kRenderer, 50, kCall, params), S_OK);
  EXPECT_EQ(ShowAll(target.calls.at(0).args), ShowAll({Variant::Str(u"7"), Variant::R8(1.5)}));
  // The caller's variants keep their original types, so the target received coerced copies.
  EXPECT_EQ(Show(tables), Show(Variant::I4(7)));
  EXPECT_EQ(Show(output), Show(Variant::R8(1.5)));

  // The caller's argument variant may also receive the result.
  target.calls.clear();
  params.args = {&tables};
  // The result pointer is the same variant as the only argument. The target still saw "7", so the
  // argument was read before the result overwrote it with "rendered".
  ASSERT_EQ(Invoke(kExport, 1, kCall, params, &tables), S_OK);
  EXPECT_EQ(ShowAll(target.calls.at(0).args), ShowAll({Variant::Str(u"7")}));
  EXPECT_EQ(Show(tables), Show(Variant::Str(u"rendered")));
}

TEST_F(TypedDispatchTest, Results) {
  // A caller that does not want the result still gets the call made.
  ASSERT_EQ(Call(kExport, 1, {Variant::Str(u"<tables/>")}, nullptr), S_OK);
  ASSERT_EQ(Call(kExport, 0, {}, nullptr), S_OK);
  // Both calls reached the target even with a null result pointer.
  EXPECT_EQ(target.calls.size(), 2u);

  // Values come back in the declared type whatever the object stored.
  target.values[0] = Variant::I4(5);
  target.values[2] = Variant::I4(1);
  // The stored values differ from the declared types: I4 5 for a text property, 1 for a boolean,
  // and empty for a text.
  target.values[6789] = Variant();
  struct Case {
    const InterfaceInfo& info;
    DISPID id;
    Variant expected;
  };
  // Each value comes back converted: 5 becomes "5", 1 becomes true, and empty becomes the empty
  // text.
  for (const Case& c : std::vector<Case>{{kExport, 0, Variant::Str(u"5")},
                                         {kRenderer, 2, Variant::Bool(true)},
                                         {kRenderer, 6789, Variant::Str(u"")}}) {
    Variant result;
    ASSERT_EQ(Call(c.info, c.id, {}, &result), S_OK);
    EXPECT_EQ(Show(result), Show(c.expected)) << c.id;
  }

  // A method declared to return a variant passes an empty one through.
  target.method_result = Variant();
  // The stale text is overwritten by the empty result, so a result typed as a variant is not
  // converted.
  Variant result = Variant::Str(u"stale");
  ASSERT_EQ(Call(kExport, 1, {Variant::Str(u"<tables/>")}, &result), S_OK);
  EXPECT_TRUE(result.IsEmpty());

  // A value the declared type cannot hold is refused, not passed on.
  target.values[3] = Variant::Str(u"abc");
  result = Variant::Str(u"untouched");
  // "abc" cannot become VT_I4, so the call fails even though the target answered, and result keeps
  // its text.
  EXPECT_EQ(Call(kRenderer, 3, {}, &result), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Show(result), Show(Variant::Str(u"untouched")));
}

// A record with every field set, which a passed-through record must carry unchanged.
ErrorInfo FullError() {
  return {GuidOf("{11111111-2222-3333-4444-555555555555}"), u"Webwright.Renderer", u"Render failed",
          u"tabulyx.chm", 7};
}

// How a failing member reaches the caller.
TEST_F(TypedDispatchTest, MemberFailures) {
  // Put on the thread before each case to show that an older record never supplies the exception
  // fields.
  const ErrorInfo stale{{}, u"Old.Source", u"old failure", {}, 0};
  struct Case {
    const char* what;
    bool supports;
    bool want_record;
    std::optional<ErrorInfo> left;  // the member's error information
    HRESULT fail_with;
    HRESULT hr;
    std::optional<ExcepInfo> record;  // expected when hr is DISP_E_EXCEPTION
    bool info_stays;                  // the member's information is still on the thread
  };
  // When the source supports error information and the caller asks for a record, the failure
  // becomes DISP_E_EXCEPTION. The record takes the member's fields, filling empty ones from the
  // source name and the text for the code, and no record is left on the thread afterwards.
  // Otherwise the member's HRESULT is returned as it is, and its record stays on the thread.
  const std::vector<Case> cases = {
      {"full record", true, true, FullError(), E_ACCESSDENIED, DISP_E_EXCEPTION,
       ExcepInfo{0, u"Webwright.Renderer", u"Render failed", u"tabulyx.chm", 7, E_ACCESSDENIED}, false},
      {"nameless source and text", true, true, ErrorInfo{}, E_FAIL, DISP_E_EXCEPTION,
       ExcepInfo{0, u"Flatwright.Export", u"Unspecified error", {}, 0, E_FAIL}, false},
      {"no information, old one ignored", true, true, std::nullopt, E_FAIL, DISP_E_EXCEPTION,
       ExcepInfo{0, u"Flatwright.Export", u"Unspecified error", {}, 0, E_FAIL}, false},
      {"interface without error information", false, true, FullError(), E_ACCESSDENIED, E_ACCESSDENIED,
       std::nullopt, true},
      {"caller takes no record", true, false, FullError(), E_ACCESSDENIED, E_ACCESSDENIED, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetErrorInfo(std::make_shared<const ErrorInfo>(stale));
    target.fail_with = c.fail_with;
    target.error = c.left ? std::make_shared<const ErrorInfo>(*c.left) : nullptr;
    source.supports_error_info = c.supports;
    // Reset to a marker for each case so that rows without a record can check it was left alone.
    excep = ExcepInfo{0, u"untouched", {}, {}, 0, 0};
    Variant tables = Variant::Str(u"<tables/>");
    DispParams params{{&tables}, {}};
    Variant result = Variant::Str(u"untouched");
    // Null for the record pointer is the case of a caller that takes no record.
    HRESULT hr = TypedInvoke(kRenderer, target, 50, kCall, params, &result, c.want_record ? &excep : nullptr,
                             source, &arg_err);
    EXPECT_EQ(hr, c.hr);
    const ExcepInfo expected = c.record.value_or(ExcepInfo{0, u"untouched", {}, {}, 0, 0});
    EXPECT_EQ(Narrow(excep.source), Narrow(expected.source));
    EXPECT_EQ(Narrow(excep.description), Narrow(expected.description));
    EXPECT_EQ(Narrow(excep.help_file), Narrow(expected.help_file));
    EXPECT_EQ(excep.help_context, expected.help_context);
    EXPECT_EQ(excep.scode, expected.scode);
    // A failing member never changes result.
    EXPECT_EQ(Show(result), Show(Variant::Str(u"untouched")));
    std::shared_ptr<const ErrorInfo> now = GetErrorInfo();
    EXPECT_EQ(now != nullptr, c.info_stays);
    if (now) {
      // Any record left on the thread is the member's own, never the stale one.
      EXPECT_EQ(Narrow(now->description), "Render failed");
    }
  }
}

TEST_F(TypedDispatchTest, EscapingExceptionsBecomeFailures) {
  target.throw_bad_alloc = true;
  EXPECT_EQ(Call(kExport, 1, {Variant::Str(u"x")}), DISP_E_EXCEPTION);
  // std::bad_alloc becomes an exception record with E_OUTOFMEMORY as its code.
  EXPECT_EQ(excep.scode, E_OUTOFMEMORY);

  target.throw_bad_alloc = false;
  target.throw_other = true;
  source.supports_error_info = false;
  // Any other exception, with error information turned off, becomes plain E_UNEXPECTED.
  EXPECT_EQ(Call(kExport, 1, {Variant::Str(u"x")}), E_UNEXPECTED);
}

TEST(SupportErrorInfoTest, InterfaceId) {
  // The interface id must print as the braced, upper-case string form.
  EXPECT_EQ(Narrow(ToString(IID_ISupportErrorInfo)), "{DF0B3D60-548F-101B-8E65-08002B2BC388}");
}

}  // namespace
}  // namespace tabulyx::com
