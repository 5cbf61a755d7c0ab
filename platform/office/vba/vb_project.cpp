// Components of a VBA project and their names.
#include "platform/office/vba/vb_project.h"

#include <string>

#include "platform/com/bstr.h"
#include "platform/office/vba/component_name.h"

namespace tabulyx::office::vba {
namespace {

// VBA's own errors (0x800A0000 + the error number).
constexpr com::HRESULT kInvalidPropertyValue = com::MakeHresult(0x800A017C);  // 380
constexpr com::HRESULT kNameConflict = com::MakeHresult(0x800A802D);          // 32813
constexpr com::HRESULT kSubscriptOutOfRange = com::MakeHresult(0x800A0009);   // 9

}  // namespace

// Validity is checked before uniqueness, so a name that is both invalid and taken reports error
// 380. Either failure leaves name_ unchanged.
Status VbComponent::SetName(std::u16string_view name) {
  if (!IsValidComponentName(name))
    return Status::Failure(kInvalidPropertyValue, "Invalid property value: '" + com::Narrow(name) +
                                                      "' is not a valid module name");
  // Passing this as the exception lets a component take its own name again or a case variant of
  // it, such as "Module1" to "MODULE1", without a conflict.
  if (project_.NameTaken(name, this))
    return Status::Failure(kNameConflict, "Name conflicts with existing module, project, or object library: '" +
                                              com::Narrow(name) + "'");
  name_ = name;
  return Status();
}

bool VbProject::NameTaken(std::u16string_view name, const VbComponent* except) const {
  // The project's own name counts as taken too, so no component can be called "vbaproject" in any
  // letter case.
  if (com::EqualsIgnoreCase(name, name_)) return true;
  for (const auto& component : components_)
    if (component.get() != except && com::EqualsIgnoreCase(component->name_, name)) return true;
  return false;
}

VbComponent& VbProject::AddComponent(ComponentKind kind) {
  const char16_t* stem = kind == ComponentKind::ClassModule ? u"Class" : u"Module";
  std::u16string name;
  // Tries n = 1, 2, ... and stops at the first free name. With "Module1" and "Module3" present,
  // the result is "Module2". The check covers every component of either kind, so a standard module
  // already named "Class1" makes the next class module "Class2".
  for (int n = 1;; ++n) {
    name = stem + com::Widen(std::to_string(n));
    if (!NameTaken(name, nullptr)) break;
  }
  // Holding each component through unique_ptr keeps the references returned by AddComponent and
  // FindComponent valid while the vector grows.
  components_.push_back(std::unique_ptr<VbComponent>(new VbComponent(*this, kind, std::move(name))));
  VbComponent& component = *components_.back();
  if (require_declaration_) component.code_.AddFromString(u"Option Explicit");
  return component;
}

VbComponent* VbProject::FindComponent(std::u16string_view name) {
  for (const auto& component : components_)
    if (com::EqualsIgnoreCase(component->name_, name)) return component.get();
  return nullptr;
}

const VbComponent* VbProject::FindComponent(std::u16string_view name) const {
  return const_cast<VbProject*>(this)->FindComponent(name);
}

Status VbProject::RemoveComponent(const VbComponent& component) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    // Matching is by address, not by name, so a same-named component of another project is not
    // removed and gets the failure below.
    if (it->get() == &component) {
      // Erasing destroys the component, so any reference a caller still holds to it dangles from
      // here on.
      components_.erase(it);
      return Status();
    }
  }
  return Status::Failure(kSubscriptOutOfRange, "Subscript out of range: the component '" +
                                                   com::Narrow(component.Name()) + "' is not in this project");
}

std::vector<const VbComponent*> VbProject::Components() const {
  std::vector<const VbComponent*> list;
  for (const auto& component : components_) list.push_back(component.get());
  return list;
}

}  // namespace tabulyx::office::vba
