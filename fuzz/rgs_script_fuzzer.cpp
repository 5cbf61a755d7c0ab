// A registrar script parsed with the replacements a module registers with.
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/registrar/rgs_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // This is built once and reused across runs; the four names are the replacements the parse may
  // substitute into the script.
  static const tabulyx::registrar::Replacements replacements = {
      {u"MODULE", u"/opt/tabulyx/Flatwright.so"},
      {u"CLSID", u"{11111111-2222-3333-4444-555555555555}"},
      {u"PROGID", u"Flatwright.Export.1"},
      {u"OLEMISC", u"131473"},
  };
  tabulyx::registrar::Script script;
  tabulyx::registrar::ScriptError error;
  // A script that fails to parse only has its error described, which must not crash either.
  if (!tabulyx::registrar::ParseScript(tabulyx::fuzz::Text(data, size), replacements, script, error))
    error.Describe();
  return 0;
}
