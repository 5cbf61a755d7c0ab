// IDispatch: late binding by dispatch id and by name, with the argument
// conventions of automation (arguments in reverse order, by-reference
// arguments as pointers, an exception record for raised errors).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/error_info.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace tabulyx::com {

using DISPID = std::int32_t;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;

// Invoke flags.
constexpr std::uint16_t DISPATCH_METHOD = 0x1;
constexpr std::uint16_t DISPATCH_PROPERTYGET = 0x2;
constexpr std::uint16_t DISPATCH_PROPERTYPUT = 0x4;

// {00020400-0000-0000-C000-000000000046}
inline const IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Arguments of one call. As in DISPPARAMS, the last argument comes first.
// A by-reference argument points at the caller's variant, which the callee
// may change.
struct DispParams {
  std::vector<Variant*> args;
  std::vector<DISPID> named_args;  // DISPID_PROPERTYPUT for a property put
};

class IDispatch : public IUnknown {
 public:
  // Names are matched without regard to case. Unknown: DISP_E_UNKNOWNNAME.
  virtual HRESULT GetIDsOfNames(const std::u16string& name, LCID lcid, DISPID* id) = 0;
  // Unknown id: DISP_E_MEMBERNOTFOUND; wrong argument types:
  // DISP_E_TYPEMISMATCH; an error raised by the callee: DISP_E_EXCEPTION with
  // `excep` filled when given.
  virtual HRESULT Invoke(DISPID id, LCID lcid, std::uint16_t flags, DispParams& params, Variant* result,
                         ExcepInfo* excep) = 0;
};

}  // namespace tabulyx::com
