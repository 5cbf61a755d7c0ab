// Case-insensitive method table of a native object.
#include "platform/script/native_object.h"

#include "platform/com/bstr.h"

namespace tabulyx::script {
void NativeObject::AddMethod(const std::u16string& name, NativeMethod method) {
  // Keys are lowered with com::AsciiLowered, so adding a name that differs only in case replaces
  // the earlier method.
  methods_[com::AsciiLowered(name)] = std::move(method);
}

const NativeMethod* NativeObject::FindMethod(const std::u16string& name) const {
  auto it = methods_.find(com::AsciiLowered(name));
  return it == methods_.end() ? nullptr : &it->second;
}

}  // namespace tabulyx::script
