// Writing and removing the registry entries of a type library.
#include "platform/registrar/typelib_registration.h"

#include <cstdio>
#include <optional>

#include "platform/com/bstr.h"
#include "platform/registrar/registry_steps.h"

namespace tabulyx::registrar {
namespace {

using registry::KeyPath;
using registry::Root;
using registry::StringValue;

// Lowercase hex without leading zeros, so 0x409 gives "409"; nine chars hold eight digits and the
// NUL.
std::u16string Hex(std::uint32_t number) {
  char text[9];
  std::snprintf(text, sizeof text, "%x", number);
  return com::Widen(text);
}

KeyPath LibraryKey(const com::TypeLibrary& library) {
  return KeyPath{Root::ClassesRoot, {u"TypeLib", com::ToString(library.libid)}};
}

// Major 1 and minor 10 give "1.a".
std::u16string VersionText(const com::TypeLibrary& library) { return Hex(library.major) + u"." + Hex(library.minor); }

KeyPath InterfaceKey(const com::InterfaceInfo& info) {
  return KeyPath{Root::ClassesRoot, {u"Interface", com::ToString(info.iid)}};
}

// The folder holding the module: "/usr/lib/x" for "/usr/lib/x/lib.so", "/" for "/lib.so".
std::u16string_view Folder(std::u16string_view module_path) {
  // The caller has already required a leading '/', so `slash` is found; a slash at position 0
  // keeps the "/" itself.
  size_t slash = module_path.rfind(u'/');
  return module_path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

com::HRESULT RegisterTypeLibrary(registry::RegistryApi& registry, const com::TypeLibrary& library,
                                 std::u16string_view module_path, std::string* why) {
  // A relative path would name a different file for every process that reads it.
  if (module_path.empty() || module_path.front() != u'/') {
    if (why) *why = "the module path '" + com::Narrow(module_path) + "' is not absolute";
    return com::E_INVALIDARG;
  }
  // After a failure the remaining steps do nothing.
  RegistrySteps steps(registry);
  const std::u16string libid = com::ToString(library.libid);
  const std::u16string version = VersionText(library);
  const KeyPath version_key = SubKey(LibraryKey(library), version);
  // Each SetValue creates the missing parent keys, so this first call creates
  // TypeLib\{libid}\<version>.
  steps.SetValue(version_key, u"", StringValue(library.help));
  // The locale key is named in hex too, giving e.g. <version>\409\linux64 set to the module path.
  steps.SetValue(SubKey(SubKey(version_key, Hex(library.lcid)), kTypeLibPlatform), u"", StringValue(module_path));
  steps.SetValue(SubKey(version_key, u"FLAGS"), u"", StringValue(u"0"));
  steps.SetValue(SubKey(version_key, u"HELPDIR"), u"", StringValue(Folder(module_path)));

  // Built once and shared by both ProxyStubClsid keys of every interface.
  const registry::Value marshaller = StringValue(com::ToString(kDispatchProxyStub));
  for (const com::InterfaceInfo& info : library.interfaces) {
    const KeyPath key = InterfaceKey(info);
    steps.SetValue(key, u"", StringValue(info.name));
    steps.SetValue(SubKey(key, u"ProxyStubClsid"), u"", marshaller);
    steps.SetValue(SubKey(key, u"ProxyStubClsid32"), u"", marshaller);
    steps.SetValue(SubKey(key, u"TypeLib"), u"", StringValue(libid));
    // Second value on the same TypeLib key: its default holds the libid and "Version" holds e.g.
    // "1.0".
    steps.SetValue(SubKey(key, u"TypeLib"), u"Version", StringValue(version));
  }
  return Finish(steps, why);
}

com::HRESULT UnregisterTypeLibrary(registry::RegistryApi& registry, const com::TypeLibrary& library, std::string* why) {
  RegistrySteps steps(registry);
  for (const com::InterfaceInfo& info : library.interfaces) {
    registry::Value value;
    bool found = false;
    std::u16string owner;
    // QueryValue returns false only on a real registry failure; breaking here skips the remaining
    // interfaces, and the later steps are no-ops in any case.
    if (!steps.QueryValue(SubKey(InterfaceKey(info), u"TypeLib"), u"", value, found)) break;
    // An interface with no TypeLib default, or one that is not a string, is left in place.
    if (!found || !registry::ReadString(value, owner)) continue;
    std::optional<com::Guid> owner_id = com::ParseGuid(owner);
    // Removed only when the stored libid parses and equals this library's, so an interface another
    // library has taken over stays.
    if (owner_id && *owner_id == library.libid) steps.DeleteTree(InterfaceKey(info));
  }
  steps.DeleteTree(SubKey(LibraryKey(library), VersionText(library)));
  // The TypeLib\{libid} key is removed only when no other version key or value is left under it.
  steps.DeleteIfEmpty(LibraryKey(library));
  return Finish(steps, why);
}

}  // namespace tabulyx::registrar
