// Type libraries: the description of a module's interfaces (dispatch ids,
// member names, parameters, help strings), enumerations and classes. Late
// binding (GetIDsOfNames, Invoke) works from it, and registration writes
// its entries to the registry.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/dispatch.h"

namespace tabulyx::com {

struct ParamInfo {
  std::u16string name;
  VarType type = VT_VARIANT;  // VT_BSTR, VT_BOOL, VT_I4, VT_VARIANT, VT_DISPATCH, ...
  bool optional = false;      // may be left out (arrives as a missing parameter)
};

enum class MemberKind { Method, PropertyGet, PropertyPut };

struct MemberInfo {
  DISPID id = 0;
  std::u16string name;
  MemberKind kind = MemberKind::Method;
  std::vector<ParamInfo> params;  // in declaration order; a put's value is its one parameter
  VarType result = VT_EMPTY;      // VT_EMPTY: no result
  std::u16string help;
};

struct EnumMember {
  std::u16string name;
  std::int32_t value = 0;
  std::u16string help;
};

struct EnumInfo {
  std::u16string name;
  std::u16string help;
  std::vector<EnumMember> members;
};

struct InterfaceInfo {
  IID iid;
  std::u16string name;
  std::u16string help;
  // Members in slot order; a property has a get and (when writable) a put
  // entry under one dispatch id.
  std::vector<MemberInfo> members;

  // The entry of `id` and `kind`, or null.
  const MemberInfo* Find(DISPID id, MemberKind kind) const;
  // The dispatch id of a member name, compared without regard to case;
  // DISPID_UNKNOWN when there is none.
  DISPID IdOfName(const std::u16string& name) const;
};

struct CoClassInfo {
  CLSID clsid;
  std::u16string name;  // "Export", "Renderer"
  std::u16string help;
  IID default_interface;
  std::vector<IID> source_interfaces;  // event interfaces (may be empty)
};

struct TypeLibrary {
  Guid libid;
  std::uint16_t major = 1;
  std::uint16_t minor = 0;
  LCID lcid = 0;
  std::u16string name;  // "FlatwrightLib"
  std::u16string help;  // "Drosk Tabulyx Text Export 1.0 Type Library"
  std::vector<InterfaceInfo> interfaces;
  std::vector<EnumInfo> enums;
  std::vector<CoClassInfo> classes;

  // The interface of `iid`, or null.
  const InterfaceInfo* FindInterface(const IID& iid) const;
};

}  // namespace tabulyx::com
