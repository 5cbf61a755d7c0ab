// Every test program starts with English as the user's language, whatever
// the locale of the machine that runs it: a test that pins the texts of a
// language chooses it (user_language.h), and a test of the choice sets the
// variables it is made from (locale_environment.h).
#include <cstdlib>

namespace {

const bool kEnglishChosen = [] {
  ::setenv("TABULYX_LANG", "en", 1);
  return true;
}();

}  // namespace
