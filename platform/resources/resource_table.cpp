// The process-wide table of compiled-in resources.
#include "platform/resources/resource_table.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/bstr.h"

namespace tabulyx::res {
namespace {

struct Module {
  const EmbeddedResource* items = nullptr;
  std::size_t count = 0;
  const ModuleRegistration* owner = nullptr;  // the registration in force
};

std::mutex& TableMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Module, std::less<>>& Table() {
  static std::map<std::string, Module, std::less<>> table;
  return table;
}

}  // namespace

ModuleRegistration::ModuleRegistration(const char* module, const EmbeddedResource* items, std::size_t count)
    : module_(module) {
  std::lock_guard lock(TableMutex());
  Table()[module] = Module{items, count, this};
}

ModuleRegistration::~ModuleRegistration() {
  std::lock_guard lock(TableMutex());
  // A registration that was replaced must not remove its successor.
  auto it = Table().find(module_);
  if (it != Table().end() && it->second.owner == this) Table().erase(it);
}

std::optional<std::string_view> FindResource(std::string_view module, std::string_view type, std::uint32_t id) {
  std::lock_guard lock(TableMutex());
  auto it = Table().find(module);
  if (it == Table().end()) return std::nullopt;
  for (std::size_t i = 0; i < it->second.count; ++i) {
    const EmbeddedResource& r = it->second.items[i];
    if (r.id == id && !r.name && type == r.type) return std::string_view(reinterpret_cast<const char*>(r.data), r.size);
  }
  return std::nullopt;
}

std::vector<ResourceFile> FindResourceFolder(std::string_view module, std::string_view type, std::uint32_t id) {
  std::lock_guard lock(TableMutex());
  std::vector<ResourceFile> files;
  auto it = Table().find(module);
  if (it == Table().end()) return files;
  for (std::size_t i = 0; i < it->second.count; ++i) {
    const EmbeddedResource& r = it->second.items[i];
    if (r.id == id && r.name && type == r.type)
      files.push_back({r.name, std::string_view(reinterpret_cast<const char*>(r.data), r.size)});
  }
  return files;
}

std::optional<std::u16string> LoadTextResource(std::string_view module, std::string_view type, std::uint32_t id) {
  auto bytes = FindResource(module, type, id);
  if (!bytes) return std::nullopt;
  std::string_view text = *bytes;
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return com::Widen(text);
}

bool HasModule(std::string_view module) {
  std::lock_guard lock(TableMutex());
  return Table().count(module) != 0;
}

}  // namespace tabulyx::res
