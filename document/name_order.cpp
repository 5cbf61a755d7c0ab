// Case-folded name comparison over ICU's simple case folding.
#include "document/name_order.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace tabulyx::document {
namespace {

// Names are nearly always ASCII, whose simple case folding is A-Z to a-z:
// ICU is asked only about other characters.
UChar32 Folded(UChar32 c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

}  // namespace

int CompareNamesIgnoreCase(std::u16string_view a, std::u16string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    UChar32 ca, cb;
    U16_NEXT(a.data(), i, a.size(), ca);
    U16_NEXT(b.data(), j, b.size(), cb);
    ca = Folded(ca);
    cb = Folded(cb);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace tabulyx::document
