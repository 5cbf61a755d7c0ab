// Registering and unregistering a registry script against a registry.
#pragma once
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/registrar/rgs_script.h"
#include "platform/registry/registry_api.h"

namespace tabulyx::registrar {

// Writes what `script` describes: keys created with their default values,
// `val` values set on their key, ForceRemove keys cleared of their old
// subtree first, Delete keys removed. The whole script is parsed first: a
// script that does not parse or names an unknown replacement returns
// DISP_E_EXCEPTION with nothing written. Otherwise S_OK, or HresultFromWin32
// of the first registry failure, which stops the run and keeps the earlier
// steps (run it in a registry transaction to have all or nothing). `why`,
// when given, receives the failure ("line 3: ..." or the key that failed),
// "" on success.
com::HRESULT Register(std::u16string_view script, const Replacements& replacements, registry::RegistryApi& registry,
                      std::string* why = nullptr);

// Removes what `script` registered: plain and ForceRemove keys go with
// their whole subtree; NoRemove keys stay and only their entries are
// processed; `val` values go with their key, never alone; Delete entries and
// absent keys are skipped. Results as Register.
com::HRESULT Unregister(std::u16string_view script, const Replacements& replacements, registry::RegistryApi& registry,
                        std::string* why = nullptr);

}  // namespace tabulyx::registrar
