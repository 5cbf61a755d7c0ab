// Code module editing: deleting line ranges and adding text where the VBA
// editor adds it.
#include "platform/office/vba/code_module.h"

#include <gtest/gtest.h>

namespace tabulyx::office::vba {
namespace {

CodeModule Module(std::u16string_view text) {
  // A module is built by adding text to an empty one, and line breaks of any kind are stored as
  // CRLF.
  CodeModule code;
  code.AddFromString(text);
  return code;
}

TEST(CodeModuleTest, DeleteLinesRemovesARangeInsideTheModuleOnly) {
  struct Case {
    int start;
    int count;
    bool ok;
    std::u16string left;
  };
  const Case cases[] = {
      {1, 3, true, u""},       {2, 1, true, u"a\r\nc"}, {3, 1, true, u"a\r\nb"}, {1, 0, true, u"a\r\nb\r\nc"},
      {0, 1, false, u"a\r\nb\r\nc"}, {3, 2, false, u"a\r\nb\r\nc"}, {4, 1, false, u"a\r\nb\r\nc"},
      {1, -1, false, u"a\r\nb\r\nc"},
  };
  for (const Case& c : cases) {
    CodeModule code = Module(u"a\nb\r\nc");
    EXPECT_EQ(code.DeleteLines(c.start, c.count).ok(), c.ok) << c.start << "," << c.count;
    EXPECT_EQ(code.Text(), c.left) << c.start << "," << c.count;
  }
}

TEST(CodeModuleTest, AddedTextGoesBeforeTheFirstProcedureOrAtTheEnd) {
  struct Case {
    std::u16string existing;
    std::u16string added;
    std::u16string text;
  };
  // Added text goes before the first procedure line, which is found whatever its case or
  // modifiers, as in private static function. A Dim whose name starts with Sub is not a procedure,
  // so the text goes at the end.
  const Case cases[] = {
      {u"", u"Sub A\r\nEnd Sub", u"Sub A\r\nEnd Sub"},
      {u"Option Explicit", u"Dim x", u"Option Explicit\r\nDim x"},
      {u"Option Explicit\nPublic Sub A\nEnd Sub", u"Dim x", u"Option Explicit\r\nDim x\r\nPublic Sub A\r\nEnd Sub"},
      {u"' c\nprivate static function F()\nEnd Function", u"Dim y", u"' c\r\nDim y\r\nprivate static function F()\r\nEnd Function"},
      {u"Dim Subtotal", u"Dim z", u"Dim Subtotal\r\nDim z"},
  };
  for (const Case& c : cases) {
    CodeModule code = Module(c.existing);
    code.AddFromString(c.added);
    EXPECT_EQ(code.Text(), c.text);
  }
  CodeModule code = Module(u"1\r2\n3\r\n4\r\n");
  EXPECT_EQ(code.CountOfLines(), 4);
  EXPECT_EQ(code.Lines(2, 2), u"2\r\n3");
  EXPECT_EQ(code.Lines(4, 5), u"4");
}

}  // namespace
}  // namespace tabulyx::office::vba
