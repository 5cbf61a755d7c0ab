// Case-insensitive name order: what the model's name lookups and sorted
// lists rely on.
#include "document/name_order.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/document/document_fixture.h"

namespace tabulyx::document {
namespace {

using testing::U8;

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(NameOrder, ComparesCaseFoldedCodePoints) {
  struct Case {
    std::u16string a, b;
    int order;  // sign of the comparison
  } cases[] = {
      {u"", u"", 0},
      {u"Age", u"aGE", 0},
      {u"age", u"ages", -1},            // a prefix comes first
      {u"ZEBRA", u"apple", 1},
      {u"[", u"A", -1},                 // letters compare as lower case: '[' < 'a'
      {u"_x", u"Ax", -1},               // '_' < 'a'
      {u"@", u"`", -1},                 // not letters: never folded
      {u"\u212A", u"k", 0},             // Kelvin sign folds to a plain k
      {u"\u017F", u"S", 0},             // long s folds to s
      {u"\u03A3", u"\u03C2", 0},        // capital sigma, final sigma
      {u"caf\u00C9", u"CAF\u00E9", 0},
      {u"\u00DF", u"ss", 1},            // simple folding: one code point stays one
      {u"\U00010400", u"\U00010428", 0},  // Deseret capital and small letter (surrogate pairs)
      {u"z", u"\u00E9", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareNamesIgnoreCase(c.a, c.b)), c.order) << U8(c.a) << " / " << U8(c.b);
    EXPECT_EQ(Sign(CompareNamesIgnoreCase(c.b, c.a)), -c.order) << U8(c.b) << " / " << U8(c.a);
    EXPECT_EQ(NamesEqualIgnoreCase(c.a, c.b), c.order == 0) << U8(c.a) << " / " << U8(c.b);
  }
}

}  // namespace
}  // namespace tabulyx::document
