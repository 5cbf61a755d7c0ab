// Tests of the script parser: what a good script turns into, and each
// compilation error with its line.
#include "platform/script/script_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/bstr.h"

namespace tabulyx::script {
namespace {

// On failure this reports the error's description and line, then returns an empty Program so the
// caller's size checks fail instead of indexing past the end.
Program Parse(std::u16string_view text) {
  CompileError error;
  auto program = ParseProgram(text, error);
  EXPECT_TRUE(program.has_value()) << com::Narrow(error.description) << " (line " << error.line << ")";
  return program.value_or(Program{});
}

TEST(ScriptParse, TheRendererScript) {
  Program p = Parse(
      u"' Text renderer entry\r\n"
      u"Option Explicit\r\n"
      u"\r\n"
      u"Sub Export(sTablesXml, sPropertiesXml)\r\n"
      u"    TextRenderer.Export sTablesXml, sPropertiesXml ' the work\r\n"
      u"End Sub\r\n");
  EXPECT_TRUE(p.option_explicit);
  ASSERT_EQ(p.procedures.size(), 1u);
  const Procedure& proc = p.procedures[0];
  EXPECT_EQ(proc.name, u"Export");
  EXPECT_EQ(proc.params, (std::vector<std::u16string>{u"sTablesXml", u"sPropertiesXml"}));
  ASSERT_EQ(proc.body.size(), 1u);
  const CallStatement& call = proc.body[0];
  EXPECT_EQ(call.object, u"TextRenderer");
  EXPECT_EQ(call.method, u"Export");
  EXPECT_EQ(call.line, 5);
  ASSERT_EQ(call.args.size(), 2u);
  // A bare name argument is kept by name as a Parameter.
  EXPECT_EQ(call.args[0].kind, Argument::Kind::Parameter);
  EXPECT_EQ(call.args[0].name, u"sTablesXml");
  EXPECT_EQ(call.args[1].name, u"sPropertiesXml");
}

// Keywords match without regard to case, and the Call form takes parentheses. A doubled quote
// inside a string is an escaped quote, and an apostrophe inside a string does not start a comment.
// ByVal and ByRef are dropped, leaving only the names, and Public and Private are accepted.
TEST(ScriptParse, CallFormsLiteralsAndCase) {
  Program p = Parse(
      u"sub One\n"
      u"  CALL Obj.Run(\"say \"\"hi\"\"\", 42, -7, true, FALSE, x)\n"
      u"  Obj.Run()\n"
      u"  Obj.Run\n"
      u"  Obj.Run \"it's ' not a comment\", -2147483648, 2147483647\n"
      u"END SUB\n"
      u"Sub Two(ByVal a, ByRef b)\n"
      u"End Sub\n"
      u"Public Sub Three\nEnd Sub\n"
      u"private sub Four\nEnd Sub");
  EXPECT_FALSE(p.option_explicit);
  ASSERT_EQ(p.procedures.size(), 4u);
  EXPECT_EQ(p.procedures[2].name, u"Three");
  EXPECT_EQ(p.procedures[3].name, u"Four");
  const auto& body = p.procedures[0].body;
  ASSERT_EQ(body.size(), 4u);
  const auto& args = body[0].args;
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[0].literal, com::Variant::Str(u"say \"hi\""));
  EXPECT_EQ(args[1].literal, com::Variant::I4(42));
  EXPECT_EQ(args[2].literal, com::Variant::I4(-7));
  EXPECT_EQ(args[3].literal, com::Variant::Bool(true));
  EXPECT_EQ(args[4].literal, com::Variant::Bool(false));
  // x is not one of One's parameters but is still a Parameter argument, so this kind covers any
  // bare name.
  EXPECT_EQ(args[5].kind, Argument::Kind::Parameter);
  EXPECT_TRUE(body[1].args.empty());
  EXPECT_TRUE(body[2].args.empty());
  ASSERT_EQ(body[3].args.size(), 3u);
  EXPECT_EQ(body[3].args[0].literal, com::Variant::Str(u"it's ' not a comment"));
  // -2147483648 parses as a negative literal, while 2147483648 on its own is refused in the error
  // cases below.
  EXPECT_EQ(body[3].args[1].literal, com::Variant::I4(INT32_MIN));
  EXPECT_EQ(body[3].args[2].literal, com::Variant::I4(INT32_MAX));
  EXPECT_EQ(p.procedures[1].params, (std::vector<std::u16string>{u"a", u"b"}));
  // Find matches without regard to case and returns nullptr when nothing matches.
  EXPECT_EQ(p.Find(u"ONE"), &p.procedures[0]);
  EXPECT_EQ(p.Find(u"five"), nullptr);
}

TEST(ScriptParse, EmptyScriptHasNoProcedures) {
  // Blank lines, a lone comment and a lone Option Explicit all parse successfully into a program
  // with no procedures.
  for (const char16_t* text : {u"", u"\n\n", u"' only a comment", u"Option Explicit"}) {
    EXPECT_TRUE(Parse(text).procedures.empty());
  }
}

// Each failing parse returns no program and fills CompileError with the line and the exact
// description. A missing End Sub is reported on the line of its Sub, not at the end of the text.
TEST(ScriptParse, CompileErrorsNameTheirLine) {
  struct Case {
    const char* what;
    std::u16string text;
    int line;
    std::u16string description;
  } cases[] = {
      {"unterminated string", u"Sub A\n  O.M \"open\nEnd Sub", 2, u"Unterminated string constant"},
      {"missing End Sub (reported at its Sub)", u"' c\nSub A\n  O.M\n", 2, u"Expected 'End Sub'"},
      {"Sub inside a Sub", u"Sub A\nSub B\nEnd Sub", 2, u"Expected 'End Sub'"},
      {"statement outside a Sub", u"Option Explicit\nO.M 1\n", 2, u"Expected 'Sub'"},
      {"End Sub without Sub", u"\n\nEnd Sub", 3, u"Expected statement"},
      {"End of something else", u"Sub A\nEnd Function", 2, u"Expected 'Sub'"},
      {"two commas", u"Sub A\nO.M a,,b\nEnd Sub", 2, u"Expected expression"},
      {"trailing comma", u"Sub A\nO.M a,\nEnd Sub", 2, u"Expected expression"},
      {"negative string", u"Sub A\nO.M -\"x\"\nEnd Sub", 2, u"Expected expression"},
      {"number too large", u"Sub A\nO.M 2147483648\nEnd Sub", 2, u"Expected expression"},
      {"missing comma", u"Sub A\nO.M a b\nEnd Sub", 2, u"Expected end of statement"},
      {"Call without parentheses", u"Sub A\nCall O.M a\nEnd Sub", 2, u"Expected '('"},
      {"unclosed parenthesis", u"Sub A\nCall O.M(a\nEnd Sub", 2, u"Expected ')'"},
      {"not a call", u"Sub A\nx\nEnd Sub", 2, u"Expected statement"},
      {"invalid character", u"Sub A\nO.M a + b\nEnd Sub", 2, u"Invalid character"},
      {"Sub without a name", u"Sub\nEnd Sub", 1, u"Expected identifier"},
      {"parameter list not closed", u"Sub A(a, b\nEnd Sub", 1, u"Expected ')'"},
      {"parameters without comma", u"Sub A(a b)\nEnd Sub", 1, u"Expected ')'"},
      {"empty parameter", u"Sub A(a,)\nEnd Sub", 1, u"Expected identifier"},
      {"same Sub twice", u"Sub A\nEnd Sub\nsub a\nEnd Sub", 3, u"Name redefined"},
      {"same parameter twice", u"Sub A(x, X)\nEnd Sub", 1, u"Name redefined"},
      {"Option inside a Sub", u"Sub A\nOption Explicit\nEnd Sub", 2, u"Expected 'Explicit'"},
  };
  for (const Case& c : cases) {
    CompileError error;
    EXPECT_FALSE(ParseProgram(c.text, error).has_value()) << c.what;
    EXPECT_EQ(error.line, c.line) << c.what;
    EXPECT_EQ(error.description, c.description) << c.what << ": " << com::Narrow(error.description);
  }
}

}  // namespace
}  // namespace tabulyx::script
