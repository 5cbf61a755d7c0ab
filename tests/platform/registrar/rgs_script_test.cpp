// Registry script parsing: the Export class script, value types, spellings, replacements, refusals with their line.
#include "platform/registrar/rgs_script.h"

#include <gtest/gtest.h>

#include "platform/registrar/registrar.h"
#include "tests/platform/registrar/registrar_test_support.h"

namespace tabulyx::registrar {
namespace {

using registry::Root;
using registry::Value;
using testing::ExportReplacements;
using testing::kExportScript;
using testing::Snapshot;

// Parses with EXPECT_TRUE, so a refusal is reported with its description, but the test goes on
// with whatever the script holds.
Script ParseOrFail(std::u16string_view text, const Replacements& replacements = {}) {
  Script script;
  ScriptError error;
  EXPECT_TRUE(ParseScript(text, replacements, script, error)) << error.Describe();
  return script;
}

// Returns the first entry named name; on a miss it records a failure and returns an empty entry,
// so chained lookups stay valid.
const ScriptEntry& Child(const std::vector<ScriptEntry>& entries, std::u16string_view name) {
  for (const ScriptEntry& entry : entries)
    if (entry.name == name) return entry;
  ADD_FAILURE() << "no entry " << com::Narrow(name);
  // Static so the returned reference outlives the call.
  static const ScriptEntry none;
  return none;
}

TEST(RgsScript, ParsesTheExportClassScript) {
  // A module path other than the default, so the test can see %MODULE% take the given argument.
  Script script = ParseOrFail(kExportScript, ExportReplacements(u"/usr/lib/libflatwright.so"));
  ASSERT_EQ(script.trees.size(), 2u);
  EXPECT_EQ(script.trees[0].root, Root::ClassesRoot);
  EXPECT_EQ(script.trees[1].root, Root::LocalMachine);
  // The ProgID, its version-independent form and CLSID.
  EXPECT_EQ(script.trees[0].entries.size(), 3u);

  const ScriptEntry& clsids = Child(script.trees[0].entries, u"CLSID");
  EXPECT_EQ(clsids.kind, EntryKind::NoRemove);
  const ScriptEntry& clsid = Child(clsids.entries, testing::kClsid);
  EXPECT_EQ(clsid.kind, EntryKind::ForceRemove);
  // Lines count from 1 at HKCR; the ForceRemove class id line is the fourteenth of the script.
  EXPECT_EQ(clsid.line, 14u);
  EXPECT_EQ(clsid.value, registry::StringValue(u"Drosk Tabulyx Text Export Class"));
  // Nine children; val ThreadingModel belongs to InprocServer32, not to the class key.
  EXPECT_EQ(clsid.entries.size(), 9u);
  const ScriptEntry& server = Child(clsid.entries, u"InprocServer32");
  EXPECT_EQ(server.kind, EntryKind::Key);
  EXPECT_EQ(server.value, registry::StringValue(u"/usr/lib/libflatwright.so"));
  ASSERT_EQ(server.entries.size(), 1u);
  EXPECT_EQ(server.entries[0].kind, EntryKind::Value);
  EXPECT_EQ(server.entries[0].name, u"ThreadingModel");
  // A key without '=' gets no value at all (nullopt), which differs from an empty string.
  EXPECT_EQ(Child(clsid.entries, u"Programmable").value, std::nullopt);
  // The quoted name '1' and the %OLEMISC% replacement.
  EXPECT_EQ(Child(Child(clsid.entries, u"MiscStatus").entries, u"1").value, registry::StringValue(u"131473"));

  const ScriptEntry& list =
      Child(Child(Child(script.trees[1].entries, u"SOFTWARE").entries, u"Quelvane").entries, u"Qv Table Exports");
  EXPECT_EQ(list.kind, EntryKind::NoRemove);
  EXPECT_EQ(Child(list.entries, u"qvTextExport").kind, EntryKind::ForceRemove);
}

// Doubled quotes stand for one quote and S also means string; d takes 0 to 4294967295 or negatives
// down to -2147483648 as 32-bit two's complement (-1 gives 0xFFFFFFFF), and &H hex in either case;
// m splits at \0 and a trailing \0 adds no empty string; b takes hex pairs.
TEST(RgsScript, ValueTypes) {
  struct Case {
    std::u16string_view assignment;
    Value expected;
  };
  const Case cases[] = {
      {u"s 'it''s'", registry::StringValue(u"it's")},
      {u"s ''", registry::StringValue(u"")},
      {u"S unquoted", registry::StringValue(u"unquoted")},
      {u"d '42'", registry::DwordValue(42)},
      {u"d '0'", registry::DwordValue(0)},
      {u"d '4294967295'", registry::DwordValue(0xFFFFFFFFu)},
      {u"d '-1'", registry::DwordValue(0xFFFFFFFFu)},
      {u"d '-2147483648'", registry::DwordValue(0x80000000u)},
      {u"d '&H2A'", registry::DwordValue(42)},
      {u"d '&hffffffff'", registry::DwordValue(0xFFFFFFFFu)},
      {u"m 'a\\0bc'", registry::MultiStringValue({u"a", u"bc"})},
      {u"m 'a\\0bc\\0'", registry::MultiStringValue({u"a", u"bc"})},
      {u"m 'C:\\dir'", registry::MultiStringValue({u"C:\\dir"})},
      {u"b '00ff7F'", registry::BinaryValue(std::string("\x00\xff\x7f", 3))},
      {u"b ''", registry::BinaryValue("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(com::Narrow(c.assignment));
    // Each assignment is wrapped in a one-key script so only its value is compared.
    Script script = ParseOrFail(u"HKCR { Key = " + std::u16string(c.assignment) + u" }");
    ASSERT_EQ(script.trees.size(), 1u);
    ASSERT_EQ(script.trees[0].entries.size(), 1u);
    EXPECT_EQ(script.trees[0].entries[0].value, c.expected);
  }
}

// Spellings that must mean exactly what the canonical script means.
TEST(RgsScript, SpellingsOfOneScript) {
  // The spellings differ in line ends, the long root name, letter case of keywords, types and
  // roots, missing blanks, quoted names, a quoted type 's' and an unquoted &H7 value.
  constexpr std::u16string_view kCanonical =
      u"HKCR { NoRemove CLSID { ForceRemove {8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D} = s 'x' "
      u"{ val 'Named Value' = d '7' } } Delete Old }";
  const std::u16string_view spellings[] = {
      u"HKEY_CLASSES_ROOT\r\n{\r\n\tNoRemove CLSID\r\n\t{\r\n\t\tForceRemove {8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}"
      u" = s 'x'\r\n\t\t{\r\n\t\t\tval 'Named Value' = d '7'\r\n\t\t}\r\n\t}\r\n\tDelete Old\r\n}\r\n",
      u"hkcr{noremove CLSID{FORCEREMOVE {8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}=s 'x'{VAL 'Named Value'=D '7'}}DELETE "
      u"Old}",
      u"HKCR{NoRemove 'CLSID'{ForceRemove '{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}'='s' 'x'{val 'Named Value'= d &H7}}"
      u"Delete 'Old'}",
  };
  // No replacements; none of these spellings uses %.
  Replacements none;
  registry::Registry expected;
  // Both sides are registered into empty trees and compared by snapshot, so only the resulting
  // registry has to match.
  ASSERT_EQ(Register(kCanonical, none, expected), com::S_OK);
  for (std::u16string_view spelling : spellings) {
    SCOPED_TRACE(com::Narrow(spelling));
    registry::Registry tree;
    std::string why;
    ASSERT_EQ(Register(spelling, none, tree, &why), com::S_OK) << why;
    EXPECT_EQ(Snapshot(tree), Snapshot(expected));
  }
}

// Quoted, the keywords are names: 'NoRemove' is a plain key, 'val' = s 'v' is a key named val
// holding a value, and the third entry is a ForceRemove key named Delete.
TEST(RgsScript, QuotedKeywordsAreNames) {
  Script script = ParseOrFail(u"HKCR { 'NoRemove' 'val' = s 'v' ForceRemove 'Delete' }");
  ASSERT_EQ(script.trees[0].entries.size(), 3u);
  EXPECT_EQ(script.trees[0].entries[0].kind, EntryKind::Key);
  EXPECT_EQ(script.trees[0].entries[0].name, u"NoRemove");
  EXPECT_EQ(script.trees[0].entries[1].kind, EntryKind::Key);
  EXPECT_EQ(script.trees[0].entries[2].kind, EntryKind::ForceRemove);
  EXPECT_EQ(script.trees[0].entries[2].name, u"Delete");
}

// Replacement names match in any case (%progid%, %module%, %AppId%), and their values go in as
// literal text even with quotes, braces, blanks or '=', both in key names and in values.
TEST(RgsScript, ReplacementsAreLiteralText) {
  const Replacements replacements = {
      {u"Module", u"/a b/it's {x} = y.so"},
      {u"PROGID", u"Flatwright.Export"},
      {u"APPID", u""},
  };
  Script script = ParseOrFail(
      u"HKCR { %progid%.1 = s '%MODULE%, 102' { Path = s %module% Share = s '100%% %AppId%' } }", replacements);
  ASSERT_EQ(script.trees[0].entries.size(), 1u);
  const ScriptEntry& key = script.trees[0].entries[0];
  EXPECT_EQ(key.name, u"Flatwright.Export.1");
  EXPECT_EQ(key.value, registry::StringValue(u"/a b/it's {x} = y.so, 102"));
  ASSERT_EQ(key.entries.size(), 2u);
  EXPECT_EQ(key.entries[0].value, registry::StringValue(u"/a b/it's {x} = y.so"));
  // %% gives one %, and the empty APPID gives nothing, so '100%% %AppId%' becomes "100% ".
  EXPECT_EQ(key.entries[1].value, registry::StringValue(u"100% "));
}

// A script of only blanks and line ends parses successfully into no trees.
TEST(RgsScript, EmptyScriptHasNoTrees) { EXPECT_TRUE(ParseOrFail(u" \r\n\t").trees.empty()); }

// Each case gives the script line the refusal must point at and a part of the reason; an unclosed
// block is reported on the line where the end was found, and a missing closing quote on the line
// of the opening one.
TEST(RgsScript, Refusals) {
  struct Case {
    std::u16string_view script;
    size_t line;
    std::string_view reason;  // a part of the reason
  };
  const Case cases[] = {
      {u"Foo { }", 1, "expected a root key (HKCR, HKCU, HKLM, HKU or their HKEY_ names), found 'Foo'"},
      {u"HKCR { }\n}", 2, "expected a root key"},
      {u"HKCR { }\nHKCC { }", 2, "the root HKEY_CURRENT_CONFIG cannot hold registrations"},
      {u"HKCR\nKey", 2, "expected '{' after HKCR, found 'Key'"},
      {u"HKCR {\n Key = s 'x'\n", 3, "expected '}' to close the block opened on line 1, found the end"},
      {u"HKCR {\n Key = s 'x\n}\n", 2, "has no closing quote"},
      {u"HKCR {\n Key\n = s '%NOPE%'\n}", 3, "there is no value for the replacement %NOPE%"},
      {u"HKCR {\n Key = s '100% sure'\n}", 2, "no closing '%' on its line"},
      {u"HKCR {\n Key = x 'y'\n}", 2, "expected a value type (s, d, m or b) after '=', found 'x'"},
      {u"HKCR {\n Key = 's'\n}", 3, "expected the value of type s, found '}'"},
      {u"HKCR {\n Key = {\n}", 2, "expected a value type"},
      {u"HKCR {\n Key = d '12x'\n}", 2, "'12x' is not a 32-bit number"},
      {u"HKCR {\n Key = d '4294967296'\n}", 2, "is not a 32-bit number"},
      {u"HKCR {\n Key = d '-2147483649'\n}", 2, "is not a 32-bit number"},
      {u"HKCR {\n Key = d '&H123456789'\n}", 2, "is not a 32-bit number"},
      {u"HKCR {\n Key = d ''\n}", 2, "is not a 32-bit number"},
      {u"HKCR {\n Key = b 'abc'\n}", 2, "'abc' is not binary data"},
      {u"HKCR {\n Key = b 'zz'\n}", 2, "is not binary data"},
      {u"HKCR {\n Key {\n  val Name\n }\n}", 4, "expected '=' and a value after the value name 'Name', found '}'"},
      {u"HKCR {\n Key {\n  val Name = s 'x' { }\n }\n}", 3, "the named value 'Name' cannot have subkeys"},
      {u"HKCR {\n Delete Key = s 'x'\n}", 2, "Delete takes only a key name, found '='"},
      {u"HKCR {\n Delete Key { }\n}", 2, "Delete takes only a key name, found '{'"},
      {u"HKCR {\n ForceRemove NoRemove Key\n}", 2, "expected a name after ForceRemove, found the keyword 'NoRemove'"},
      {u"HKCR {\n NoRemove {\n}", 2, "expected a name after NoRemove, found '{'"},
      {u"HKCR {\n 'A\\B' = s 'x'\n}", 2, "'A\\B' cannot name a key"},
      {u"HKCR {\n '' = s 'x'\n}", 2, "'' cannot name a key"},
      {u"HKCR {\n = s 'x'\n}", 2, "expected a key name, a keyword or '}', found '='"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(com::Narrow(c.script));
    Script script;
    // The result is given one tree in advance to show whether a failed parse writes into it.
    script.trees.resize(1);
    ScriptError error;
    ASSERT_FALSE(ParseScript(c.script, {}, script, error));
    EXPECT_EQ(error.line, c.line) << error.Describe();
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    // A failed parse must leave the caller's script as it was given.
    EXPECT_EQ(script.trees.size(), 1u) << "a refused script leaves the result untouched";
  }
}

}  // namespace
}  // namespace tabulyx::registrar
