// The AccessVBOM setting read from the active registry.
#include "platform/office/vba/project_access.h"

#include "platform/registry/active_registry.h"

namespace tabulyx::office::vba {
namespace {

// Any value other than Word or PowerPoint maps to "Excel".
const char16_t* ApplicationKey(OfficeApplication application) {
  switch (application) {
    case OfficeApplication::Word: return u"Word";
    case OfficeApplication::PowerPoint: return u"PowerPoint";
    case OfficeApplication::Excel: break;
  }
  return u"Excel";
}

}  // namespace

// Excel with "16.0" reads Software\Microsoft\Office\16.0\Excel\Security.
Status CheckProjectAccess(OfficeApplication application, std::u16string_view version) {
  std::u16string path = u"Software\\Microsoft\\Office\\";
  path += version;
  path += u"\\";
  path += ApplicationKey(application);
  path += u"\\Security";
  registry::RegistryApi& reg = registry::ActiveRegistry();
  registry::Key key;
  registry::Value value;
  // A missing key or a missing value leaves access trusted.
  if (reg.OpenKey(registry::RootKey(registry::Root::CurrentUser), path, registry::KEY_READ, key) != 0 ||
      reg.QueryValue(key, u"AccessVBOM", value) != 0)
    return Status();
  std::uint32_t trusted = 0;
  // A value that is present but not a DWORD, or a DWORD other than 1 (such as 0 or 2), denies
  // access.
  if (registry::ReadDword(value, trusted) && trusted == 1) return Status();
  return Status::Failure(kProjectAccessDenied, "Programmatic access to Visual Basic Project is not trusted");
}

}  // namespace tabulyx::office::vba
