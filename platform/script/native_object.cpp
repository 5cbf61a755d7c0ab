// Case-insensitive method table of a native object.
#include "platform/script/native_object.h"

#include "platform/com/bstr.h"

namespace tabulyx::script {
namespace {
std::u16string Lower(const std::u16string& s) {
  std::u16string out(s);
  for (auto& c : out) c = com::AsciiLower(c);
  return out;
}
}  // namespace

void NativeObject::AddMethod(const std::u16string& name, NativeMethod method) {
  methods_[Lower(name)] = std::move(method);
}

const NativeMethod* NativeObject::FindMethod(const std::u16string& name) const {
  auto it = methods_.find(Lower(name));
  return it == methods_.end() ? nullptr : &it->second;
}

}  // namespace tabulyx::script
