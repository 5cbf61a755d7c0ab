// Moving a registry tree into and out of the ".reg" export format.
#pragma once
#include <string>
#include <string_view>

#include "platform/registry/reg_file.h"
#include "platform/registry/registry.h"

namespace tabulyx::registry {

// Applies an export's sections in order: keys created with their values set
// or removed, `[-key]` trees removed (absent keys and values are no error).
// Returns the first failure; earlier sections stay applied.
LSTATUS ApplyRegFile(const RegFile& file, RegistryApi& registry);

// The whole tree as an export: every stored key (roots only when they hold
// values) depth-first in registry name order, values in name order with the
// default value first. HKEY_CLASSES_ROOT keys appear under
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes, where they are kept.
RegFile ExportRegistry(const Registry& registry);

// Parses `bytes` into a fresh tree; false with `error` ("line N: ...") when
// the file is refused, `registry` then untouched.
bool LoadRegistry(std::string_view bytes, Registry& registry, std::string& error);

// The tree as the bytes of an export; false with `error` when a name cannot
// be written.
bool SaveRegistry(const Registry& registry, std::string& bytes, std::string& error);

}  // namespace tabulyx::registry
