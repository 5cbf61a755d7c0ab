// The error a script-hosted renderer raises (VBScript's Err.Raise): a number,
// a source and a description. The script engine turns it into the exception
// record of the failing call (DISP_E_EXCEPTION).
#pragma once
#include <stdexcept>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"

namespace tabulyx::script {

// The source of the errors the script runtime itself raises.
inline constexpr char16_t kRuntimeErrorSource[] = u"Microsoft VBScript runtime error";

class ScriptError : public std::runtime_error {
 public:
  ScriptError(com::HRESULT number, std::u16string source, std::u16string description)
      : std::runtime_error(com::Narrow(source) + ": " + com::Narrow(description)),
        number_(number), source_(std::move(source)), description_(std::move(description)) {}

  com::HRESULT number() const { return number_; }
  const std::u16string& source() const { return source_; }
  const std::u16string& description() const { return description_; }

 private:
  com::HRESULT number_;
  std::u16string source_;
  std::u16string description_;
};

}  // namespace tabulyx::script
