/*
 * Gives the Office tests a machine registry, stored in a temporary folder and active while the
 * fixture lives, plus helpers that write Excel's CurVer or deny VBA access.
 */
#include "tests/deliverables/office_registry_fixture.h"

#include "platform/registry/registry.h"

namespace tabulyx::testing {

using registry::KeyPath;
using registry::Root;

// The order of the members matters: the folder is made before the registry, and the activation
// scope is undone before either is destroyed.
OfficeRegistry::OfficeRegistry() : registry_(dir_.WFile("registry.reg")), scope_(registry_) {}

void OfficeRegistry::SetCurVer(const std::u16string& version) {
  KeyPath key{Root::LocalMachine, {u"SOFTWARE", u"Classes", u"Excel.Application", u"CurVer"}};
  registry_.CreateKeyAt(key, nullptr);
  registry_.SetValueAt(key, u"", registry::StringValue(version));
}

void OfficeRegistry::DenyVbaAccess(const std::u16string& application) {
  KeyPath key{Root::CurrentUser, {u"Software", u"Microsoft", u"Office", u"16.0", application, u"Security"}};
  registry_.CreateKeyAt(key, nullptr);
  registry_.SetValueAt(key, u"AccessVBOM", registry::DwordValue(0));
}

}  // namespace tabulyx::testing
