// The process-wide table of native macro objects. Each name keeps a stack
// of registrations so that ending one uncovers the one it replaced.
#include "platform/office/vba/native_macros.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/com/bstr.h"

namespace tabulyx::office::vba {
namespace {

// Keys are ASCII-lowercased names; each vector is a stack whose last entry is the current object.
struct Table {
  std::mutex mutex;
  std::map<std::u16string, std::vector<std::shared_ptr<const script::NativeObject>>> objects;  // lower-case
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

// The name is lowered once, so the destructor finds the same key.
NativeMacroRegistration::NativeMacroRegistration(std::u16string name,
                                                 std::shared_ptr<const script::NativeObject> object)
    : name_(com::AsciiLowered(name)), object_(std::move(object)) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  table.objects[name_].push_back(object_);
}

NativeMacroRegistration::~NativeMacroRegistration() {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto entry = table.objects.find(name_);
  if (entry == table.objects.end()) return;
  auto& stack = entry->second;
  // The search starts from the top, so only this registration's latest entry is removed, and
  // registrations may end in any order without disturbing the others.
  auto mine = std::find(stack.rbegin(), stack.rend(), object_);
  if (mine != stack.rend()) stack.erase(std::next(mine).base());
  // An empty stack is erased so that a lookup's back() never meets an empty vector.
  if (stack.empty()) table.objects.erase(entry);
}

std::shared_ptr<const script::NativeObject> FindNativeMacroObject(const std::u16string& name) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto entry = table.objects.find(com::AsciiLowered(name));
  // A shared_ptr is returned, so the object stays alive even if its registration ends while it is
  // in use.
  return entry == table.objects.end() ? nullptr : entry->second.back();
}

}  // namespace tabulyx::office::vba
