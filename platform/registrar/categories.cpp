// Registering the component categories a class implements.
#include "platform/registrar/categories.h"

#include "platform/registrar/registry_steps.h"

namespace tabulyx::registrar {
namespace {

using registry::KeyPath;
using registry::Root;

// Descriptions are kept per locale, named by the locale id in hexadecimal.
constexpr std::u16string_view kEnglishDescription = u"409";

// The parent key that holds one subkey per category the class implements.
KeyPath ImplementedCategories(const com::Guid& clsid) {
  return KeyPath{Root::ClassesRoot, {u"CLSID", com::ToString(clsid), u"Implemented Categories"}};
}

}  // namespace

com::HRESULT RegisterClassCategories(registry::RegistryApi& registry, const com::Guid& clsid,
                                     std::span<const ComponentCategory> categories, std::string* why) {
  // After a failure the remaining steps do nothing.
  RegistrySteps steps(registry);
  const KeyPath implemented = ImplementedCategories(clsid);
  for (const ComponentCategory& category : categories) {
    const KeyPath category_key{Root::ClassesRoot, {u"Component Categories", com::ToString(category.catid)}};
    registry::Value existing;
    bool described = false;
    // After an earlier failure the query does nothing and described stays false. The following
    // steps are likewise no-ops.
    steps.QueryValue(category_key, kEnglishDescription, existing, described);
    // Written only when no description was found, so an existing description is kept as it is.
    if (!described) steps.SetValue(category_key, kEnglishDescription, registry::StringValue(category.description));
    // The empty subkey named by the catid is what records that the class implements the category.
    steps.CreateKey(SubKey(implemented, com::ToString(category.catid)));
  }
  // Finish turns the first failed step, if any, into the result and fills `why`.
  return Finish(steps, why);
}

com::HRESULT UnregisterClassCategories(registry::RegistryApi& registry, const com::Guid& clsid,
                                       std::span<const ComponentCategory> categories, std::string* why) {
  RegistrySteps steps(registry);
  const KeyPath implemented = ImplementedCategories(clsid);
  for (const ComponentCategory& category : categories)
    steps.DeleteTree(SubKey(implemented, com::ToString(category.catid)));
  // Runs after the deletions, so the parent key goes only once no category subkey is left under
  // it.
  steps.DeleteIfEmpty(implemented);
  return Finish(steps, why);
}

}  // namespace tabulyx::registrar
