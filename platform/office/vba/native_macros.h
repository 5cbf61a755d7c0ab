// The renderers compiled into the deliverables, offered to the macros of
// every document by name (for example "ExcelRenderer"): a macro module's
// procedures call their methods. Process-wide; a deliverable registers its
// objects while it is loaded. Thread-safe.
#pragma once
#include <memory>
#include <string>

#include "platform/script/native_object.h"

namespace tabulyx::office::vba {

// Offers `object` under `name` (letter case ignored) for the life of this
// registration; a later registration of the same name replaces it until
// that one ends.
class NativeMacroRegistration {
 public:
  NativeMacroRegistration(std::u16string name, std::shared_ptr<const script::NativeObject> object);
  ~NativeMacroRegistration();
  NativeMacroRegistration(const NativeMacroRegistration&) = delete;
  NativeMacroRegistration& operator=(const NativeMacroRegistration&) = delete;

 private:
  std::u16string name_;
  std::shared_ptr<const script::NativeObject> object_;
};

// The object registered under `name`; null when none is.
std::shared_ptr<const script::NativeObject> FindNativeMacroObject(const std::u16string& name);

}  // namespace tabulyx::office::vba
