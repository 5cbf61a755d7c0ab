// The example reports that come with the project, as tests read them.
#pragma once
#include <string>

#include "platform/com/bstr.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {

// The bytes of the example file `name`.
inline std::string ExampleBytes(const char* name) { return ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/" + name); }

// The example file `name` as text (it is UTF-8).
inline std::u16string ExampleText(const char* name) { return com::Widen(ExampleBytes(name)); }

}  // namespace tabulyx::testing
