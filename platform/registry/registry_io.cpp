// Loading a registry tree from an export and saving it as one.
#include "platform/registry/registry_io.h"

#include "platform/com/hresult.h"

namespace tabulyx::registry {
namespace {

// Extends `path` in place, pushing each child's name before recursing and popping it after, so
// `path` is back at the caller's key on return. A root gets a section only when it holds values;
// every other key gets one even when empty, so empty keys survive a save and reload.
void ExportNode(const Registry::Node& node, KeyPath& path, bool is_root, RegFile& file) {
  if (!is_root || !node.values.empty()) {
    RegFileSection section;
    section.key = path;
    // The map is keyed by the folded name; entry.first holds the name as stored, which is what
    // gets written.
    for (const auto& [folded, entry] : node.values) {
      section.values.push_back(RegFileValue{entry.first, false, entry.second});
    }
    file.sections.push_back(std::move(section));
  }
  for (const auto& [folded, child] : node.children) {
    path.parts.push_back(child->name);
    ExportNode(*child, path, false, file);
    path.parts.pop_back();
  }
}

}  // namespace

LSTATUS ApplyRegFile(const RegFile& file, RegistryApi& registry) {
  for (const auto& section : file.sections) {
    if (section.remove) {
      LSTATUS status = registry.DeleteKeyAt(section.key, true);
      // Removing a key that is already absent counts as done; any other failure stops the apply.
      if (status != 0 && status != com::win32::ERROR_FILE_NOT_FOUND) return status;
      continue;
    }
    // The key is created first because SetValueAt requires it to exist.
    if (LSTATUS status = registry.CreateKeyAt(section.key, nullptr); status != 0) return status;
    for (const auto& entry : section.values) {
      LSTATUS status = entry.remove ? registry.DeleteValueAt(section.key, entry.name)
                                    : registry.SetValueAt(section.key, entry.name, entry.value);
      if (status != 0 && !(entry.remove && status == com::win32::ERROR_FILE_NOT_FOUND)) return status;
    }
  }
  return 0;
}

RegFile ExportRegistry(const Registry& registry) {
  RegFile file;
  // There is no ClassesRoot entry: canonical paths keep those keys under LocalMachine, so they are
  // exported there.
  for (Root root : {Root::CurrentUser, Root::LocalMachine, Root::Users}) {
    const Registry::Node* node = registry.RootNode(root);
    if (!node) continue;
    KeyPath path{root, {}};
    ExportNode(*node, path, true, file);
  }
  return file;
}

bool LoadRegistry(std::string_view bytes, Registry& registry, std::string& error) {
  RegFile file;
  RegFileError parse_error;
  if (!ParseRegFile(bytes, file, parse_error)) {
    error = parse_error.Describe();
    return false;
  }
  // Applying into a local tree and moving it in only after success keeps `registry` whole when a
  // later section fails.
  Registry loaded;
  if (LSTATUS status = ApplyRegFile(file, loaded); status != 0) {
    error = "the export cannot be applied (system error " + std::to_string(status) + ")";
    return false;
  }
  registry = std::move(loaded);
  return true;
}

bool SaveRegistry(const Registry& registry, std::string& bytes, std::string& error) {
  return WriteRegFile(ExportRegistry(registry), bytes, error);
}

}  // namespace tabulyx::registry
