// A registry file parsed, and what parses written back and parsed again:
// the second reading must give the same sections.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/registry/reg_file.h"

namespace {

// Sections are compared in order by root, key parts, removal flag and values; a different count or
// any differing field is a mismatch.
bool SameSections(const tabulyx::registry::RegFile& a, const tabulyx::registry::RegFile& b) {
  if (a.sections.size() != b.sections.size()) return false;
  for (std::size_t i = 0; i < a.sections.size(); ++i) {
    const auto& x = a.sections[i];
    const auto& y = b.sections[i];
    if (x.key.root != y.key.root || x.key.parts != y.key.parts || x.remove != y.remove || x.values != y.values) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tabulyx::fuzz::Bytes(data, size);
  // This runs on every input before parsing, whatever it returns.
  tabulyx::registry::StartsAsRegExport(bytes);
  tabulyx::registry::RegFile file;
  tabulyx::registry::RegFileError error;
  // Input that does not parse ends the run once its error has been described.
  if (!tabulyx::registry::ParseRegFile(bytes, file, error)) {
    error.Describe();
    return 0;
  }
  std::string written;
  std::string write_error;
  if (!tabulyx::registry::WriteRegFile(file, written, write_error)) return 0;
  tabulyx::registry::RegFile again;
  // Text written from a parsed file must parse again to the same sections; otherwise the run
  // aborts so the fuzzer records the input.
  if (!tabulyx::registry::ParseRegFile(written, again, error) || !SameSections(file, again)) std::abort();
  return 0;
}
