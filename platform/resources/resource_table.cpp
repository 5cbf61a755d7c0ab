// The process-wide table of compiled-in resources.
#include "platform/resources/resource_table.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/language/language.h"

namespace tabulyx::res {
namespace {

// One module's registered array, held by pointer only: it points at the generated static data, so
// views handed out by the lookups refer to that data directly.
struct Module {
  const EmbeddedResource* items = nullptr;
  std::size_t count = 0;
  const ModuleRegistration* owner = nullptr;  // the registration in force
};

// Function-local statics are built on first use, so ModuleRegistration objects constructed during
// static initialization of other sources find the mutex and map ready whatever the initialization
// order.
std::mutex& TableMutex() {
  static std::mutex mutex;
  return mutex;
}

// std::less<> lets find and count look up a std::string_view without building a std::string.
std::map<std::string, Module, std::less<>>& Table() {
  static std::map<std::string, Module, std::less<>> table;
  return table;
}

}  // namespace

ModuleRegistration::ModuleRegistration(const char* module, const EmbeddedResource* items, std::size_t count)
    : module_(module) {
  std::lock_guard lock(TableMutex());
  // operator[] overwrites any earlier entry for the same module and records this registration as
  // its owner.
  Table()[module] = Module{items, count, this};
}

ModuleRegistration::~ModuleRegistration() {
  std::lock_guard lock(TableMutex());
  // A registration that was replaced must not remove its successor.
  auto it = Table().find(module_);
  if (it != Table().end() && it->second.owner == this) Table().erase(it);
}

std::optional<std::string_view> FindResource(std::string_view module, std::string_view type, std::uint32_t id,
                                             std::string_view language) {
  // The fallback order is computed before taking the lock.
  const std::vector<std::string> order = lang::LookupOrder(language);
  std::lock_guard lock(TableMutex());
  auto it = Table().find(module);
  if (it == Table().end()) return std::nullopt;
  // The lower the rank the better: a language of the order by its place,
  // then data for every language, then a text of some other language.
  const EmbeddedResource* best = nullptr;
  size_t best_rank = 0;
  for (std::size_t i = 0; i < it->second.count; ++i) {
    const EmbeddedResource& r = it->second.items[i];
    // Folder items (non-null name) and items of other ids or types are skipped.
    if (r.id != id || r.name || type != r.type) continue;
    // Example with an order of {"de", "en"}: a "de" text ranks 0, an "en" text 1, data for every
    // language 2, and a text in any other language 3.
    size_t rank = order.size() + (r.language ? 1 : 0);
    for (size_t k = 0; r.language && k < order.size(); ++k)
      if (order[k] == r.language) rank = k;
    // Strict less-than keeps the first of equally ranked items in array order.
    if (!best || rank < best_rank) {
      best = &r;
      best_rank = rank;
    }
  }
  if (!best) return std::nullopt;
  // A view into the registered bytes, not a copy.
  return std::string_view(reinterpret_cast<const char*>(best->data), best->size);
}

std::optional<std::string_view> FindResource(std::string_view module, std::string_view type, std::uint32_t id) {
  return FindResource(module, type, id, lang::UserLanguage());
}

std::vector<ResourceInstance> FindResourceInstances(std::string_view module, std::string_view type, std::uint32_t id) {
  std::lock_guard lock(TableMutex());
  std::vector<ResourceInstance> instances;
  auto it = Table().find(module);
  if (it == Table().end()) return instances;
  for (std::size_t i = 0; i < it->second.count; ++i) {
    const EmbeddedResource& r = it->second.items[i];
    // A null language is reported as the empty string, meaning every language.
    if (r.id == id && !r.name && type == r.type)
      instances.push_back({r.language ? r.language : "", std::string_view(reinterpret_cast<const char*>(r.data), r.size)});
  }
  return instances;
}

std::vector<ResourceFile> FindResourceFolder(std::string_view module, std::string_view type, std::uint32_t id) {
  std::lock_guard lock(TableMutex());
  std::vector<ResourceFile> files;
  auto it = Table().find(module);
  if (it == Table().end()) return files;
  for (std::size_t i = 0; i < it->second.count; ++i) {
    const EmbeddedResource& r = it->second.items[i];
    // Only named items belong to a folder resource; single files are left out.
    if (r.id == id && r.name && type == r.type)
      files.push_back({r.name, std::string_view(reinterpret_cast<const char*>(r.data), r.size)});
  }
  return files;
}

std::optional<std::u16string> LoadTextResource(std::string_view module, std::string_view type, std::uint32_t id) {
  return LoadTextResource(module, type, id, lang::UserLanguage());
}

std::optional<std::u16string> LoadTextResource(std::string_view module, std::string_view type, std::uint32_t id,
                                               std::string_view language) {
  auto bytes = FindResource(module, type, id, language);
  if (!bytes) return std::nullopt;
  std::string_view text = *bytes;
  // The byte-order mark is dropped before widening so it does not appear as a leading character of
  // the text.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return com::Widen(text);
}

bool HasModule(std::string_view module) {
  std::lock_guard lock(TableMutex());
  return Table().count(module) != 0;
}

}  // namespace tabulyx::res
