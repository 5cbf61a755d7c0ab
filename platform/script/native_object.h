// Objects a deliverable compiles in and offers to its scripts by name
// ("TextRenderer"): each method takes the call's arguments by reference.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/variant.h"

namespace tabulyx::script {

// A method of a native object. Arguments arrive in call order; a method
// raises errors by throwing ScriptError.
using NativeMethod = std::function<com::Variant(std::vector<com::Variant*>& args)>;

class NativeObject {
 public:
  // Adds a method; names are matched without regard to case.
  void AddMethod(const std::u16string& name, NativeMethod method);
  // The method of that name, or null when the object has none.
  const NativeMethod* FindMethod(const std::u16string& name) const;

 private:
  std::map<std::u16string, NativeMethod> methods_;  // keyed by lower-case name
};

}  // namespace tabulyx::script
