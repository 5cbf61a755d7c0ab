// Module resources: data files compiled into a deliverable and found by
// module, type, id and language (FindResource / LoadResource). A text may
// stand once per language; data for every language has none.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::res {

// One compiled-in resource; the generated sources define arrays of these.
struct EmbeddedResource {
  const char* type;  // "PROPERTIES", "SCRIPT", "STRINGTABLE", ...
  std::uint32_t id;
  const unsigned char* data;
  std::size_t size;
  // For the items of a folder resource: the file's path inside the folder
  // ("word/document.xml"); null for a single file.
  const char* name = nullptr;
  // The language of a text ("zh", "en"); null for data of every language.
  const char* language = nullptr;
};

// Registers a module's resources when the module is loaded (a static
// object in the generated source). Registering a module twice replaces it;
// the replaced registration's end then leaves the module registered.
class ModuleRegistration {
 public:
  ModuleRegistration(const char* module, const EmbeddedResource* items, std::size_t count);
  ~ModuleRegistration();
 private:
  const char* module_;
};

// The bytes of a resource in `language`: the instance of that language, else
// of the languages it falls back to (lang::LookupOrder), else the one for
// every language, else any; nullopt when the module or resource is unknown
// (or is a folder).
std::optional<std::string_view> FindResource(std::string_view module, std::string_view type, std::uint32_t id,
                                             std::string_view language);
// The same in the user's language (lang::UserLanguage).
std::optional<std::string_view> FindResource(std::string_view module, std::string_view type, std::uint32_t id);

// Every instance of a resource, one per language, in the order of
// registration; empty when the module or resource is unknown.
struct ResourceInstance {
  std::string_view language;  // empty: for every language
  std::string_view bytes;
};
std::vector<ResourceInstance> FindResourceInstances(std::string_view module, std::string_view type, std::uint32_t id);

// The files of a folder resource, in the order of their names; empty when
// the module or resource is unknown or is a single file.
struct ResourceFile {
  std::string_view name;
  std::string_view bytes;
};
std::vector<ResourceFile> FindResourceFolder(std::string_view module, std::string_view type, std::uint32_t id);

// A text resource widened to UTF-16 (resources are UTF-8 text, our "ANSI
// code page"); a leading UTF-8 byte-order mark is dropped. nullopt when absent.
std::optional<std::u16string> LoadTextResource(std::string_view module, std::string_view type, std::uint32_t id);
std::optional<std::u16string> LoadTextResource(std::string_view module, std::string_view type, std::uint32_t id,
                                               std::string_view language);

// True when the module has registered resources.
bool HasModule(std::string_view module);

}  // namespace tabulyx::res
