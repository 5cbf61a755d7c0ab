// ConvertLocaleStringToDouble in the locales the examples use and the
// system default: a number or the text back, never a failure.
#include <iterator>
#include <cstdint>
#include <cstdlib>

#include "framework/office/locale_number.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tabulyx::com::LCID kLocales[] = {1033, 1031, 1036, 2057, 1049, 2052, 2048, 0x0439};
  const tabulyx::com::LCID lcid = kLocales[tabulyx::fuzz::Choice(data, size) % std::size(kLocales)];
  const std::u16string text = tabulyx::fuzz::Text(data, size);
  tabulyx::com::Variant result = tabulyx::framework::ConvertLocaleStringToDouble(text, lcid);
  // Text that is not a number comes back as it was.
  if (result.type() == tabulyx::com::VT_BSTR && result.str() != text) std::abort();
  return 0;
}
