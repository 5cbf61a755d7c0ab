// The in-memory registry tree.
#include "platform/registry/registry.h"

#include "platform/com/hresult.h"

namespace tabulyx::registry {

using namespace com::win32;

namespace {

// Only these roots get a node in roots_, so a path whose canonical root is another one finds
// nothing there.
constexpr Root kStoredRoots[] = {Root::CurrentUser, Root::LocalMachine, Root::Users};

// Recursive deep copy: each child is rebuilt under the same folded key, and the values map is
// copied along with it.
std::unique_ptr<Registry::Node> Clone(const Registry::Node& node) {
  auto copy = std::make_unique<Registry::Node>();
  copy->name = node.name;
  copy->values = node.values;
  for (const auto& [folded, child] : node.children) copy->children.emplace(folded, Clone(*child));
  return copy;
}

// An empty parts list, meaning the root itself, passes.
bool ValidParts(const KeyPath& path) {
  for (const auto& part : path.parts) {
    if (!IsValidKeyName(part)) return false;
  }
  return true;
}

}  // namespace

Registry::Registry() {
  for (Root root : kStoredRoots) {
    auto node = std::make_unique<Node>();
    node->name = std::u16string(RootName(root));
    roots_.emplace(root, std::move(node));
  }
}

// Each root tree is cloned, so the two registries never share nodes.
Registry::Registry(const Registry& other) {
  for (const auto& [root, node] : other.roots_) roots_.emplace(root, Clone(*node));
}

Registry& Registry::operator=(const Registry& other) {
  // The full deep copy is built first and then moved in, so a throw while copying leaves *this as
  // it was.
  if (this != &other) *this = Registry(other);
  return *this;
}

Registry::Registry(Registry&&) noexcept = default;
Registry& Registry::operator=(Registry&&) noexcept = default;
Registry::~Registry() = default;

const Registry::Node* Registry::RootNode(Root root) const {
  auto it = roots_.find(root);
  return it == roots_.end() ? nullptr : it->second.get();
}

// FindMutable only reads the tree, so the const_cast does not change this object; the path is
// canonicalised here because FindMutable expects a canonical path.
const Registry::Node* Registry::Find(const KeyPath& path) const {
  return const_cast<Registry*>(this)->FindMutable(Canonical(path));
}

// Each part is looked up by its folded name; an empty parts list returns the root node itself.
Registry::Node* Registry::FindMutable(const KeyPath& canonical) {
  auto root = roots_.find(canonical.root);
  if (root == roots_.end()) return nullptr;
  Node* node = root->second.get();
  for (const auto& part : canonical.parts) {
    auto child = node->children.find(FoldName(part));
    if (child == node->children.end()) return nullptr;
    node = child->second.get();
  }
  return node;
}

LSTATUS Registry::KeyExistsAt(const KeyPath& path) const {
  if (!ValidParts(path)) return ERROR_INVALID_PARAMETER;
  return Find(path) ? 0 : ERROR_FILE_NOT_FOUND;
}

LSTATUS Registry::CreateKeyAt(const KeyPath& path, bool* created) {
  if (!ValidParts(path)) return ERROR_INVALID_PARAMETER;
  KeyPath canonical = Canonical(path);
  // `at` needs the canonical root to be one of the stored roots; it throws std::out_of_range
  // otherwise.
  Node* node = roots_.at(canonical.root).get();
  bool made = false;
  for (const auto& part : canonical.parts) {
    // try_emplace leaves an empty slot only for a new name, and only that slot gets a Node with
    // this call's spelling, so an existing key keeps its first spelling; creating A\B when only A
    // exists sets `created` to true.
    auto [it, inserted] = node->children.try_emplace(FoldName(part));
    if (inserted) {
      it->second = std::make_unique<Node>();
      it->second->name = part;
      made = true;
    }
    node = it->second.get();
  }
  if (created) *created = made;
  return 0;
}

LSTATUS Registry::QueryValueAt(const KeyPath& path, std::u16string_view name, Value& value) const {
  if (!ValidParts(path)) return ERROR_INVALID_PARAMETER;
  const Node* node = Find(path);
  if (!node) return ERROR_FILE_NOT_FOUND;
  auto it = node->values.find(FoldName(name));
  if (it == node->values.end()) return ERROR_FILE_NOT_FOUND;
  value = it->second.second;
  return 0;
}

LSTATUS Registry::SetValueAt(const KeyPath& path, std::u16string_view name, const Value& value) {
  if (!ValidParts(path) || !IsValidValueName(name) || !HasValidSize(value)) return ERROR_INVALID_PARAMETER;
  Node* node = FindMutable(Canonical(path));
  if (!node) return ERROR_FILE_NOT_FOUND;
  // The pair of name and value is built only when no value with this folded name exists.
  auto [it, inserted] = node->values.try_emplace(FoldName(name), std::u16string(name), value);
  // Rewriting a value keeps the spelling of its name, as the registry does.
  if (!inserted) it->second.second = value;
  return 0;
}

LSTATUS Registry::DeleteValueAt(const KeyPath& path, std::u16string_view name) {
  if (!ValidParts(path)) return ERROR_INVALID_PARAMETER;
  Node* node = FindMutable(Canonical(path));
  if (!node) return ERROR_FILE_NOT_FOUND;
  return node->values.erase(FoldName(name)) ? 0 : ERROR_FILE_NOT_FOUND;
}

LSTATUS Registry::DeleteKeyAt(const KeyPath& path, bool tree) {
  if (!ValidParts(path)) return ERROR_INVALID_PARAMETER;
  KeyPath canonical = Canonical(path);
  // A root cannot be deleted, with or without `tree`.
  if (canonical.parts.empty()) return ERROR_ACCESS_DENIED;
  std::u16string last = FoldName(canonical.parts.back());
  canonical.parts.pop_back();
  Node* parent = FindMutable(canonical);
  if (!parent) return ERROR_FILE_NOT_FOUND;
  auto it = parent->children.find(last);
  if (it == parent->children.end()) return ERROR_FILE_NOT_FOUND;
  // Without `tree`, a key is refused only when it has subkeys; its values do not count. Erasing
  // the owning pointer frees the whole subtree.
  if (!tree && !it->second->children.empty()) return ERROR_ACCESS_DENIED;
  parent->children.erase(it);
  return 0;
}

LSTATUS Registry::ListKeysAt(const KeyPath& path, std::vector<std::u16string>& names) const {
  if (!ValidParts(path)) return ERROR_INVALID_PARAMETER;
  const Node* node = Find(path);
  if (!node) return ERROR_FILE_NOT_FOUND;
  names.clear();
  // Names come out in folded-key order but with their stored spelling.
  for (const auto& [folded, child] : node->children) names.push_back(child->name);
  return 0;
}

LSTATUS Registry::ListValuesAt(const KeyPath& path, std::vector<std::u16string>& names) const {
  if (!ValidParts(path)) return ERROR_INVALID_PARAMETER;
  const Node* node = Find(path);
  if (!node) return ERROR_FILE_NOT_FOUND;
  names.clear();
  for (const auto& [folded, entry] : node->values) names.push_back(entry.first);
  return 0;
}

}  // namespace tabulyx::registry
