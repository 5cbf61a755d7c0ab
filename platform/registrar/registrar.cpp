// Running a parsed registry script in registration or removal mode.
#include "platform/registrar/registrar.h"

#include "platform/registrar/registry_steps.h"

namespace tabulyx::registrar {
namespace {

using registry::KeyPath;

// Walks the entries in order. A Value sets a named value on `key`, and Delete removes the named
// subtree. Any other kind creates the subkey, sets its default value when one is given, and
// recurses into its children. The first failed step returns false, which also stops the callers up
// the recursion.
bool RegisterEntries(const KeyPath& key, const std::vector<ScriptEntry>& entries, RegistrySteps& steps) {
  for (const ScriptEntry& entry : entries) {
    if (entry.kind == EntryKind::Value) {
      if (!steps.SetValue(key, entry.name, *entry.value)) return false;
      continue;
    }
    const KeyPath path = SubKey(key, entry.name);
    if (entry.kind == EntryKind::Delete) {
      if (!steps.DeleteTree(path)) return false;
      continue;
    }
    // Deleting before creating gives a ForceRemove key a fresh subtree with none of its old values
    // or subkeys.
    if (entry.kind == EntryKind::ForceRemove && !steps.DeleteTree(path)) return false;
    if (!steps.CreateKey(path)) return false;
    // The empty name addresses the key's default value.
    if (entry.value && !steps.SetValue(path, u"", *entry.value)) return false;
    if (!RegisterEntries(path, entry.entries, steps)) return false;
  }
  return true;
}

// Removal mode. Value and Delete entries are ignored, and Key and ForceRemove delete their whole
// subtree. NoRemove keeps the key itself but still removes what its children name beneath it.
bool UnregisterEntries(const KeyPath& key, const std::vector<ScriptEntry>& entries, RegistrySteps& steps) {
  for (const ScriptEntry& entry : entries) {
    const KeyPath path = SubKey(key, entry.name);
    switch (entry.kind) {
      case EntryKind::Value:
      case EntryKind::Delete:
        break;
      case EntryKind::NoRemove: {
        bool exists = false;
        // A missing NoRemove key has nothing below it to remove, so it is skipped rather than
        // treated as a failure.
        if (!steps.Exists(path, exists)) return false;
        if (exists && !UnregisterEntries(path, entry.entries, steps)) return false;
        break;
      }
      case EntryKind::Key:
      case EntryKind::ForceRemove:
        if (!steps.DeleteTree(path)) return false;
        break;
    }
  }
  return true;
}

using Runner = bool (*)(const KeyPath&, const std::vector<ScriptEntry>&, RegistrySteps&);

com::HRESULT Run(std::u16string_view text, const Replacements& replacements, registry::RegistryApi& registry,
                 std::string* why, Runner run) {
  Script script;
  ScriptError error;
  // A parse error returns DISP_E_EXCEPTION with the error's description in `why`, and no registry
  // step is taken.
  if (!ParseScript(text, replacements, script, error)) {
    if (why) *why = error.Describe();
    return com::DISP_E_EXCEPTION;
  }
  RegistrySteps steps(registry);
  // Each tree starts at its root with an empty path. A failed tree stops the remaining ones, and
  // Finish reports that failure.
  for (const ScriptTree& tree : script.trees)
    if (!run(KeyPath{tree.root, {}}, tree.entries, steps)) break;
  return Finish(steps, why);
}

}  // namespace

com::HRESULT Register(std::u16string_view script, const Replacements& replacements, registry::RegistryApi& registry,
                      std::string* why) {
  return Run(script, replacements, registry, why, RegisterEntries);
}

com::HRESULT Unregister(std::u16string_view script, const Replacements& replacements, registry::RegistryApi& registry,
                        std::string* why) {
  return Run(script, replacements, registry, why, UnregisterEntries);
}

}  // namespace tabulyx::registrar
