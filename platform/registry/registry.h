// An in-memory registry tree with case-insensitive, case-preserving names.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/registry_api.h"

namespace tabulyx::registry {

// The registry tree. Copies are deep. Not safe for concurrent use.
class Registry final : public RegistryApi {
 public:
  // An empty tree: the stored roots without keys.
  Registry();
  // Copies and moves (copies are deep).
  Registry(const Registry& other);
  Registry& operator=(const Registry& other);
  Registry(Registry&&) noexcept;
  Registry& operator=(Registry&&) noexcept;
  ~Registry() override;

  // Path-level operations as RegistryApi describes them; an invalid key or
  // value name gives ERROR_INVALID_PARAMETER.
  LSTATUS KeyExistsAt(const KeyPath& path) const override;
  LSTATUS CreateKeyAt(const KeyPath& path, bool* created) override;
  LSTATUS QueryValueAt(const KeyPath& path, std::u16string_view name, Value& value) const override;
  LSTATUS SetValueAt(const KeyPath& path, std::u16string_view name, const Value& value) override;
  LSTATUS DeleteValueAt(const KeyPath& path, std::u16string_view name) override;
  LSTATUS DeleteKeyAt(const KeyPath& path, bool tree) override;
  LSTATUS ListKeysAt(const KeyPath& path, std::vector<std::u16string>& names) const override;
  LSTATUS ListValuesAt(const KeyPath& path, std::vector<std::u16string>& names) const override;

  // One stored key, as the tree walkers (saving, layering) see it.
  struct Node {
    std::u16string name;
    // Keyed by FoldName of the name, so iteration follows registry order.
    std::map<std::u16string, std::unique_ptr<Node>> children;
    std::map<std::u16string, std::pair<std::u16string, Value>> values;  // folded -> (name, value)
  };

  // The stored key at `path` (HKEY_CLASSES_ROOT resolved); null when absent.
  const Node* Find(const KeyPath& path) const;
  // The root node of `root` (HKEY_CLASSES_ROOT gives null: it is not stored).
  const Node* RootNode(Root root) const;

 private:
  Node* FindMutable(const KeyPath& canonical);

  std::map<Root, std::unique_ptr<Node>> roots_;
};

}  // namespace tabulyx::registry
