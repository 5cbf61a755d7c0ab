// Lookups in a type library description.
#include "platform/com/type_library.h"

#include "platform/com/bstr.h"

namespace tabulyx::com {

// Scans in slot order; a property's get and put share one id, so `kind` picks between them.
const MemberInfo* InterfaceInfo::Find(DISPID id, MemberKind kind) const {
  for (const auto& m : members)
    if (m.id == id && m.kind == kind) return &m;
  return nullptr;
}

// Takes the first name match of any kind, so a property's get and put yield their shared id.
DISPID InterfaceInfo::IdOfName(const std::u16string& name) const {
  for (const auto& m : members)
    if (EqualsIgnoreCase(m.name, name)) return m.id;
  return DISPID_UNKNOWN;
}

// Linear scan returning the first exact IID match.
const InterfaceInfo* TypeLibrary::FindInterface(const IID& iid) const {
  for (const auto& i : interfaces)
    if (i.iid == iid) return &i;
  return nullptr;
}

}  // namespace tabulyx::com
