// Registering a type library: its TypeLib entry and the Interface entries of its dispatch interfaces.
#pragma once
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/com/type_library.h"
#include "platform/registry/registry_api.h"

namespace tabulyx::registrar {

// The marshaller of dispatch interfaces (PSDispatch), {00020420-0000-0000-C000-000000000046}.
inline const com::CLSID kDispatchProxyStub{0x00020420, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The key that names the module under a library's locale, where Windows has
// "win32" or "win64".
inline constexpr std::u16string_view kTypeLibPlatform = u"linux64";

// Writes HKCR\TypeLib\{libid}\<major>.<minor> (default = the library's help
// string) with <lcid>\linux64 = `module_path`, FLAGS = "0" and HELPDIR = the
// module's folder (version and locale in hexadecimal, as "1.0" and "0" or
// "409"); and for each interface HKCR\Interface\{iid} = its name, with
// ProxyStubClsid and ProxyStubClsid32 = the dispatch marshaller and TypeLib =
// {libid} carrying the value Version. E_INVALIDARG with nothing written when
// `module_path` is not absolute; else S_OK or HresultFromWin32 of the first
// registry failure, earlier steps kept. `why` as Register's.
com::HRESULT RegisterTypeLibrary(registry::RegistryApi& registry, const com::TypeLibrary& library,
                                 std::u16string_view module_path, std::string* why = nullptr);

// Removes the library's version key, its TypeLib key once no other version
// is left, and the Interface key of each interface still registered to this
// library (one that another library has since taken over stays). Absent keys
// are skipped. S_OK or HresultFromWin32 of the first failure; `why` as above.
com::HRESULT UnregisterTypeLibrary(registry::RegistryApi& registry, const com::TypeLibrary& library,
                                   std::string* why = nullptr);

}  // namespace tabulyx::registrar
