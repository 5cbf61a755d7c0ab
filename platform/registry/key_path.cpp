// Root names, path parsing and name folding of registry keys.
#include "platform/registry/key_path.h"

#include <unicode/uchar.h>

#include <array>

namespace tabulyx::registry {
namespace {

struct RootEntry {
  Root root;
  std::u16string_view name;
};

// Lookup table for RootName and ParseKeyPath; the names are stored upper-case, which is why
// ParseKeyPath compares them with a folded root name.
constexpr std::array<RootEntry, 4> kRoots = {{
    {Root::ClassesRoot, u"HKEY_CLASSES_ROOT"},
    {Root::CurrentUser, u"HKEY_CURRENT_USER"},
    {Root::LocalMachine, u"HKEY_LOCAL_MACHINE"},
    {Root::Users, u"HKEY_USERS"},
}};

bool HasForbiddenUnit(std::u16string_view name) {
  // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
  // stop at the NUL.
  return name.find_first_of(std::u16string_view(u"\0\r\n", 3)) != std::u16string_view::npos;
}

}  // namespace

std::u16string_view RootName(Root root) {
  for (const auto& entry : kRoots) {
    if (entry.root == root) return entry.name;
  }
  return {};
}

bool IsValidKeyName(std::u16string_view name) {
  return !name.empty() && name.size() <= kMaxKeyNameLength && name.find(u'\\') == std::u16string_view::npos &&
         !HasForbiddenUnit(name);
}

bool IsValidValueName(std::u16string_view name) {
  return name.size() <= kMaxValueNameLength && !HasForbiddenUnit(name);
}

// Collects into a local vector first, so a bad component late in the path leaves `parts`
// untouched. A doubled or trailing backslash yields an empty component and fails, e.g. "A\\B"
// gives "A", then "" and stops.
bool SplitSubkey(std::u16string_view subkey, std::vector<std::u16string>& parts) {
  std::vector<std::u16string> found;
  size_t start = 0;
  while (true) {
    size_t end = subkey.find(u'\\', start);
    // substr with npos takes the rest of the text as the last component.
    std::u16string_view part = subkey.substr(start, end == std::u16string_view::npos ? end : end - start);
    if (!IsValidKeyName(part)) return false;
    found.emplace_back(part);
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  parts.insert(parts.end(), found.begin(), found.end());
  return true;
}

bool KeyPath::Child(std::u16string_view subkey, KeyPath& out) const {
  KeyPath result = *this;
  // An empty subkey is allowed here and gives a copy of this path, whereas SplitSubkey would
  // reject it.
  if (!subkey.empty() && !SplitSubkey(subkey, result.parts)) return false;
  out = std::move(result);
  return true;
}

bool ParseKeyPath(std::u16string_view text, KeyPath& out) {
  size_t slash = text.find(u'\\');
  // With no backslash, substr(0, npos) is the whole text, so a bare root such as "hkey_users"
  // parses to a path with no parts.
  std::u16string_view root_name = text.substr(0, slash);
  std::u16string folded_root = FoldName(root_name);
  for (const auto& entry : kRoots) {
    if (folded_root != entry.name) continue;
    KeyPath path;
    path.root = entry.root;
    // A trailing backslash after the root ("HKEY_USERS\") leaves an empty subkey, which
    // SplitSubkey rejects.
    if (slash != std::u16string_view::npos && !SplitSubkey(text.substr(slash + 1), path.parts)) return false;
    out = std::move(path);
    return true;
  }
  return false;
}

std::u16string FormatKeyPath(const KeyPath& path) {
  std::u16string text(RootName(path.root));
  for (const auto& part : path.parts) {
    text += u'\\';
    text += part;
  }
  return text;
}

KeyPath Canonical(const KeyPath& path) {
  // Only ClassesRoot is rewritten, e.g. HKEY_CLASSES_ROOT\.txt becomes
  // HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.txt.
  if (path.root != Root::ClassesRoot) return path;
  KeyPath result;
  result.root = Root::LocalMachine;
  result.parts.reserve(path.parts.size() + 2);
  result.parts.emplace_back(u"SOFTWARE");
  result.parts.emplace_back(u"Classes");
  result.parts.insert(result.parts.end(), path.parts.begin(), path.parts.end());
  return result;
}

std::u16string FoldName(std::u16string_view name) {
  std::u16string folded(name);
  for (auto& unit : folded) {
    // Units are mapped one by one, as the registry does: surrogate halves and
    // the rare mappings that would leave the BMP stay unchanged.
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    // u_toupper takes a code point; a lone BMP unit passed to it gets its simple upper-case
    // mapping.
    UChar32 upper = u_toupper(unit);
    if (upper <= 0xFFFF) unit = static_cast<char16_t>(upper);
  }
  return folded;
}

}  // namespace tabulyx::registry
