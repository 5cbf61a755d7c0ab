// Registry scripts (the registrar's .rgs syntax): the tree of keys and values a script describes, and its parser.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registrar/rgs_tokenizer.h"
#include "platform/registry/key_path.h"
#include "platform/registry/reg_value.h"

namespace tabulyx::registrar {

// What an entry of a script asks for; the prefix written before its name.
enum class EntryKind {
  Key,          // no prefix: created on registration, removed with its subtree on unregistration
  ForceRemove,  // like Key, but an existing subtree is removed before registration
  NoRemove,     // created on registration, kept on unregistration (its entries are processed)
  Delete,       // removed with its subtree on registration, ignored on unregistration
  Value,        // `val`: a named value of the enclosing key, which takes it away when removed
};

// One key or named value of a script, with what is nested in it.
struct ScriptEntry {
  EntryKind kind = EntryKind::Key;
  std::u16string name;
  // A key's default value (`Name = s 'text'`) or the named value; always
  // set for EntryKind::Value.
  std::optional<registry::Value> value;
  std::vector<ScriptEntry> entries;  // keys only
  size_t line = 0;
};

// One root block: `HKCR { ... }`.
struct ScriptTree {
  registry::Root root = registry::Root::ClassesRoot;
  std::vector<ScriptEntry> entries;
  size_t line = 0;
};

// A whole script, root blocks in order.
struct Script {
  std::vector<ScriptTree> trees;
};

// Parses `text` with `replacements` for its %NAME% markers. Roots are
// HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS or
// HKCR, HKCU, HKLM, HKU; keywords and value types ignore case; values are
// `s` (text), `d` (decimal, or hexadecimal written &H..; 32 bits), `m`
// (texts separated by \0) and `b` (pairs of hex digits). False with `error`
// (line and what was expected) when the script does not parse or uses an
// unknown replacement; `script` is then untouched.
bool ParseScript(std::u16string_view text, const Replacements& replacements, Script& script, ScriptError& error);

}  // namespace tabulyx::registrar
