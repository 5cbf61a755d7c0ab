// Late binding from a type library description.
#include "platform/com/typed_dispatch.h"

#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace tabulyx::com {
namespace {

// Arguments are coerced as ITypeInfo::Invoke does: in the user's locale,
// without conversion flags (booleans become "-1"/"0" as text).
constexpr LCID kCoercionLocale = LOCALE_USER_DEFAULT;
constexpr std::uint16_t kCoercionFlags = 0;

bool IsMissing(const Variant& v) { return v.type() == VT_ERROR && v.scode() == DISP_E_PARAMNOTFOUND; }

// The entry that answers `flags`. A call may come with both DISPATCH_METHOD
// and DISPATCH_PROPERTYGET (VB sends both), so the first method or get entry
// of the id in slot order is taken; a put asks for the put entry only.
const MemberInfo* Choose(const InterfaceInfo& info, DISPID id, std::uint16_t flags) {
  if ((flags & DISPATCH_PROPERTYPUT) != 0) return info.Find(id, MemberKind::PropertyPut);
  for (const MemberInfo& m : info.members) {
    if (m.id != id) continue;
    if ((m.kind == MemberKind::Method && (flags & DISPATCH_METHOD) != 0) ||
        (m.kind == MemberKind::PropertyGet && (flags & DISPATCH_PROPERTYGET) != 0)) {
      return &m;
    }
  }
  return nullptr;
}

// One argument as the parameter declares it. The caller's variant is only
// read: it may be a by-reference argument the caller still owns.
HRESULT Coerce(const ParamInfo& param, const Variant& in, Variant& out) {
  if (IsMissing(in)) {
    if (!param.optional) return DISP_E_PARAMNOTFOUND;
    out = Variant::MissingParam();
    return S_OK;
  }
  if (param.type == VT_VARIANT) {
    out = in;
    return S_OK;
  }
  return ChangeType(out, in, param.type, kCoercionLocale, kCoercionFlags);
}

// The failure of binding the caller's arguments, with the index in
// DispParams::args of the argument at fault when there is one.
struct BindError {
  HRESULT hr;
  std::optional<unsigned> arg;
};

// Fills `bound` with one value per declared parameter of `member`.
std::optional<BindError> Bind(const MemberInfo& member, const DispParams& params, std::vector<Variant>& bound) {
  const bool put = member.kind == MemberKind::PropertyPut;
  if (put && member.params.empty()) return BindError{E_UNEXPECTED, {}};  // a put without its value parameter

  // Named arguments lead the array. The only name understood is the value of
  // a put; parameter names are not offered by the name lookup.
  std::optional<unsigned> value_arg;
  for (unsigned i = 0; i < params.named_args.size(); ++i) {
    if (put && params.named_args[i] == DISPID_PROPERTYPUT && !value_arg) {
      value_arg = i;
    } else {
      return BindError{DISP_E_PARAMNOTFOUND, i};
    }
  }
  if (put && !value_arg) return BindError{DISP_E_PARAMNOTFOUND, {}};

  // Positional arguments follow, last first; optional parameters may be left
  // out only from the end.
  const std::size_t positional = params.args.size() - params.named_args.size();
  const std::size_t declared = member.params.size() - (put ? 1 : 0);
  std::size_t required = 0;
  for (std::size_t i = 0; i < declared; ++i)
    if (!member.params[i].optional) required = i + 1;
  if (positional < required || positional > declared) return BindError{DISP_E_BADPARAMCOUNT, {}};

  bound.assign(member.params.size(), Variant::MissingParam());
  for (std::size_t i = 0; i < positional; ++i) {
    const auto at = static_cast<unsigned>(params.args.size() - 1 - i);
    if (HRESULT hr = Coerce(member.params[i], *params.args[at], bound[i]); Failed(hr)) return BindError{hr, at};
  }
  if (put) {
    if (HRESULT hr = Coerce(member.params.back(), *params.args[*value_arg], bound.back()); Failed(hr))
      return BindError{hr, *value_arg};
  }
  return std::nullopt;
}

// Runs the member; exceptions do not cross the dispatch boundary.
HRESULT Call(DispatchTarget& target, const MemberInfo& member, std::vector<Variant>& args, Variant& value) {
  try {
    return target.InvokeMember(member, args, &value);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// A failing member: an exception record from the thread's error information
// when the object keeps such information for this interface and the caller
// takes a record, else the member's own code.
HRESULT Raise(HRESULT hr, ExcepInfo* excep, const ErrorSource& source) {
  if (!source.supports_error_info || excep == nullptr) return hr;
  ExcepInfo record;
  record.scode = hr;
  if (std::shared_ptr<const ErrorInfo> info = GetErrorInfo()) {
    record.source = info->source;
    record.description = info->description;
    record.help_file = info->help_file;
    record.help_context = info->help_context;
  }
  if (record.source.empty()) record.source = source.fallback_source;
  // A member that failed without describing it still gives the caller a text.
  if (record.description.empty()) {
    if (const char16_t* text = SystemMessageText(hr)) record.description = text;
  }
  *excep = std::move(record);
  return DISP_E_EXCEPTION;
}

HRESULT Invoke(const InterfaceInfo& info, DispatchTarget& target, DISPID id, std::uint16_t flags,
               DispParams& params, Variant* result, ExcepInfo* excep, const ErrorSource& source,
               unsigned* arg_err) {
  if (params.named_args.size() > params.args.size()) return E_INVALIDARG;
  for (unsigned i = 0; i < params.args.size(); ++i) {
    if (params.args[i] == nullptr) {
      if (arg_err) *arg_err = i;
      return E_INVALIDARG;
    }
  }
  const MemberInfo* member = Choose(info, id, flags);
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;

  std::vector<Variant> args;
  if (std::optional<BindError> error = Bind(*member, params, args)) {
    if (arg_err && error->arg) *arg_err = *error->arg;
    return error->hr;
  }

  // Error information left from an earlier call must not be mistaken for
  // this member's.
  SetErrorInfo(nullptr);
  Variant value;
  HRESULT hr = Call(target, *member, args, value);
  if (Failed(hr)) return Raise(hr, excep, source);

  if (member->result == VT_EMPTY) {
    value = Variant();
  } else if (member->result != VT_VARIANT && value.type() != member->result) {
    Variant typed;
    if (HRESULT coerced = ChangeType(typed, value, member->result, kCoercionLocale, kCoercionFlags); Failed(coerced))
      return coerced;
    value = std::move(typed);
  }
  // Written last: the result may be one of the caller's argument variants.
  if (result) *result = std::move(value);
  return hr;
}

}  // namespace

HRESULT TypedGetIDsOfNames(const InterfaceInfo& info, const std::u16string& name, DISPID* id) {
  if (id == nullptr) return E_POINTER;
  *id = info.IdOfName(name);
  return *id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT TypedInvoke(const InterfaceInfo& info, DispatchTarget& target, DISPID id, std::uint16_t flags,
                    DispParams& params, Variant* result, ExcepInfo* excep, const ErrorSource& source,
                    unsigned* arg_err) {
  try {
    return Invoke(info, target, id, flags, params, result, excep, source, arg_err);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace tabulyx::com
