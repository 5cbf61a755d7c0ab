// Late binding from a type library description: name lookup, choosing the
// member by invoke kind, checking and coercing arguments to the declared
// types, and turning a member's failure into an exception record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/type_library.h"

namespace tabulyx::com {

// What an object implements to be called through TypedInvoke.
class DispatchTarget {
 public:
  // Runs `member`. `args` hold one value per declared parameter, in
  // declaration order, already of the declared type (VT_VARIANT parameters as
  // the caller gave them; a left-out optional one as Variant::MissingParam()).
  // `result` is never null and starts empty; for a get or a method with a
  // result the member stores its value there. Returns the member's result
  // code; a failure should leave error information on the thread. An escaping
  // exception counts as E_OUTOFMEMORY (std::bad_alloc) or E_UNEXPECTED.
  virtual HRESULT InvokeMember(const MemberInfo& member, std::vector<Variant>& args, Variant* result) = 0;

  virtual ~DispatchTarget() = default;
};

// How a member's failure reaches the caller.
struct ErrorSource {
  // The object answers S_OK to InterfaceSupportsErrorInfo for this interface:
  // failures become DISP_E_EXCEPTION with an exception record.
  bool supports_error_info = false;
  // Source of the record when the error information names none (the class's
  // programmatic id).
  std::u16string fallback_source;
};

// The dispatch id of `name`, compared without regard to case. Null `id`:
// E_POINTER; unknown name: DISP_E_UNKNOWNNAME with *id = DISPID_UNKNOWN.
HRESULT TypedGetIDsOfNames(const InterfaceInfo& info, const std::u16string& name, DISPID* id);

// Calls member `id` of `target` as IDispatch::Invoke does through a type
// library. Failures, none of which reach the target: E_INVALIDARG for a null
// argument or more named than given arguments; DISP_E_MEMBERNOTFOUND when no
// entry of `id` answers `flags`; DISP_E_PARAMNOTFOUND for a put without the
// named DISPID_PROPERTYPUT value, any other named argument, or a required
// parameter passed as missing; DISP_E_BADPARAMCOUNT; the coercion failure
// (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW, ...) of an argument. Those naming one
// argument set *arg_err (when given) to its index in `params.args`.
// A failing member gives DISP_E_EXCEPTION with `excep` filled from the
// thread's error information when `source` supports it and `excep` is given,
// otherwise its own code with the error information left on the thread.
// The thread's error information is cleared just before the member runs.
// On success `result` (may be null) receives the declared-type value, or
// empty for members without one; a value the declared type cannot hold fails
// with its coercion code. On any failure `result` is left as it was.
HRESULT TypedInvoke(const InterfaceInfo& info, DispatchTarget& target, DISPID id, std::uint16_t flags,
                    DispParams& params, Variant* result, ExcepInfo* excep, const ErrorSource& source,
                    unsigned* arg_err = nullptr);

}  // namespace tabulyx::com
