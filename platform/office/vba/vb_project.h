// The VBA project of a document (VBProject): its components, each a
// standard or class module with a code module, added, named, found by name
// and removed as the VBA editor's object model does it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/vba/code_module.h"

namespace tabulyx::office::vba {

// Component kinds (vbext_ComponentType).
enum class ComponentKind { StandardModule = 1, ClassModule = 2 };

class VbProject;

class VbComponent {
 public:
  const std::u16string& Name() const { return name_; }
  ComponentKind Kind() const { return kind_; }
  CodeModule& GetCodeModule() { return code_; }
  const CodeModule& GetCodeModule() const { return code_; }
  // Renames the component. An invalid name (see IsValidComponentName) or
  // one that another component or the project already has (letter case
  // ignored) fails and keeps the old name.
  Status SetName(std::u16string_view name);

 private:
  friend class VbProject;
  VbComponent(VbProject& project, ComponentKind kind, std::u16string name)
      : project_(project), kind_(kind), name_(std::move(name)) {}

  VbProject& project_;
  ComponentKind kind_;
  std::u16string name_;
  CodeModule code_;
};

class VbProject {
 public:
  VbProject() = default;
  VbProject(const VbProject&) = delete;
  VbProject& operator=(const VbProject&) = delete;

  // The project's name, "VBAProject" as Office names a new one.
  const std::u16string& Name() const { return name_; }

  // Whether a new component's code starts with "Option Explicit", as it does
  // when the editor's "Require Variable Declaration" is on (our default).
  void SetRequireVariableDeclaration(bool on) { require_declaration_ = on; }

  // --- VBComponents ---

  // Adds a component named "Module<n>" or "Class<n>" with the lowest free n.
  VbComponent& AddComponent(ComponentKind kind);
  // The component of that name (letter case ignored); null when none.
  VbComponent* FindComponent(std::u16string_view name);
  const VbComponent* FindComponent(std::u16string_view name) const;
  // Removes a component of this project; anything else fails.
  Status RemoveComponent(const VbComponent& component);
  size_t ComponentCount() const { return components_.size(); }
  // The components in the order they were added.
  std::vector<const VbComponent*> Components() const;

 private:
  friend class VbComponent;
  bool NameTaken(std::u16string_view name, const VbComponent* except) const;

  std::u16string name_ = u"VBAProject";
  bool require_declaration_ = true;
  std::vector<std::unique_ptr<VbComponent>> components_;
};

}  // namespace tabulyx::office::vba
