// Automation variants: a value with its type number, and the conversions
// between types that Windows performs (VariantChangeTypeEx) under a locale.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/com/hresult.h"

namespace tabulyx::com {

class IDispatch;

// Variant type numbers (VARTYPE); the Properties XML stores these in decimal.
enum VarType : std::uint16_t {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
};

using LCID = std::uint32_t;
constexpr LCID LOCALE_EN_US = 1033;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 2048;
constexpr LCID LOCALE_USER_DEFAULT = 1024;

// VariantChangeTypeEx flags.
constexpr std::uint16_t VARIANT_NOVALUEPROP = 0x01;
constexpr std::uint16_t VARIANT_ALPHABOOL = 0x02;
constexpr std::uint16_t VARIANT_NOUSEROVERRIDE = 0x04;
constexpr std::uint16_t VARIANT_LOCALBOOL = 0x10;

constexpr std::int16_t VARIANT_TRUE = -1;
constexpr std::int16_t VARIANT_FALSE = 0;

// Currency: a 64-bit integer scaled by 10,000.
struct Currency {
  std::int64_t scaled = 0;
  friend bool operator==(const Currency&, const Currency&) = default;
};

// A dispatch parameter that was left out (VT_ERROR with DISP_E_PARAMNOTFOUND).
struct Missing {
  friend bool operator==(const Missing&, const Missing&) = default;
};

class Variant {
 public:
  Variant() = default;
  static Variant Empty() { return Variant(); }
  static Variant Null();
  static Variant I2(std::int16_t v);
  static Variant I4(std::int32_t v);
  static Variant R4(float v);
  static Variant R8(double v);
  static Variant Cy(Currency v);
  static Variant Date(double v);
  static Variant Str(std::u16string v);
  static Variant Bool(bool v);
  static Variant UI1(std::uint8_t v);
  static Variant I1(std::int8_t v);
  static Variant UI2(std::uint16_t v);
  static Variant UI4(std::uint32_t v);
  static Variant I8(std::int64_t v);
  static Variant Int(std::int32_t v);   // VT_INT
  static Variant UInt(std::uint32_t v); // VT_UINT
  static Variant Error(HRESULT scode);
  static Variant Dispatch(std::shared_ptr<IDispatch> v);
  static Variant MissingParam() { return Error(MakeHresult(0x80020004)); }

  VarType type() const { return type_; }
  bool IsEmpty() const { return type_ == VT_EMPTY; }

  // Accessors; each asserts the matching type.
  std::int16_t i2() const;
  std::int32_t i4() const;
  float r4() const;
  double r8() const;
  Currency cy() const;
  double date() const;
  const std::u16string& str() const;
  // Moves the string out, leaving the variant empty; asserts VT_BSTR. The
  // text is copied only when another variant still shares it.
  std::u16string TakeStr();
  std::int16_t boolean() const;  // VARIANT_TRUE or VARIANT_FALSE
  std::uint8_t ui1() const;
  std::int8_t i1() const;
  std::uint16_t ui2() const;
  std::uint32_t ui4() const;
  std::int64_t i8() const;
  std::int32_t int_val() const;    // VT_INT
  std::uint32_t uint_val() const;  // VT_UINT
  HRESULT scode() const;
  const std::shared_ptr<IDispatch>& dispatch() const;

  friend bool operator==(const Variant&, const Variant&);

 private:
  VarType type_ = VT_EMPTY;
  // A string is never changed once made, so copies of a variant share it:
  // a whole report passes through argument binding without being copied.
  std::variant<std::monostate, std::int64_t, double, std::shared_ptr<std::u16string>, std::shared_ptr<IDispatch>>
      value_;
};

// VariantChangeTypeEx: converts `in` to type `vt` under locale `lcid` with the
// given VARIANT_* flags. Strings are parsed with the Windows number grammar
// (blanks, signs, parentheses, currency symbol, group separators, exponent,
// "&H"/"&O"), booleans accept "True"/"False" in any case and numbers, integer
// targets round half to even. Returns S_OK, DISP_E_TYPEMISMATCH,
// DISP_E_OVERFLOW or DISP_E_BADVARTYPE; `out` is untouched on failure.
// Supported types: VT_EMPTY, VT_NULL, VT_I1, VT_I2, VT_I4, VT_I8, VT_INT,
// VT_UI1, VT_UI2, VT_UI4, VT_UINT, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BSTR,
// VT_BOOL (VT_ERROR and VT_DISPATCH convert only to themselves and VT_EMPTY;
// objects are never read through a value property); any other target is
// DISP_E_BADVARTYPE.
HRESULT ChangeType(Variant& out, const Variant& in, VarType vt, LCID lcid, std::uint16_t flags);

// Shorthand for the conversions the settings store performs: en-US, no user
// overrides (booleans become "-1"/"0", integers plain decimal).
HRESULT ChangeTypeInvariant(Variant& out, const Variant& in, VarType vt);

}  // namespace tabulyx::com
