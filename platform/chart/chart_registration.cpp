/*
 * Writes and removes the chart class's registry entries under the classes root of the active
 * registry. Both operations run inside WithSavedBatch and pass their status through Finish. Finish
 * turns a nonzero registry status into an HRESULT and leaves a readable description as the
 * thread's error information. Registration sets default values for the program id, its CLSID link,
 * and the class key with its in-process server path and program id. It also sets the threading
 * model.
 */
#include "platform/chart/chart_registration.h"

#include "platform/chart/chart_space.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/registry/active_registry.h"

namespace tabulyx::chart {
namespace {

constexpr char16_t kDescription[] = u"Tabulyx Chart Space";

// Built from the CLSID's string form, so registration and removal always name the same key.
std::u16string ClassKey() { return u"CLSID\\" + com::ToString(CLSID_ChartSpace); }

registry::LSTATUS SetDefault(registry::RegistryApi& reg, const std::u16string& subkey, std::u16string_view name,
                             std::u16string_view value) {
  registry::Key key;
  // A failure to create the key is returned unchanged, so the batch stops at the first error.
  if (auto status = reg.CreateKey(registry::RootKey(registry::Root::ClassesRoot), subkey, registry::KEY_ALL_ACCESS,
                                  key);
      status != 0)
    return status;
  return reg.SetValue(key, name, registry::StringValue(value));
}

com::HRESULT Finish(registry::LSTATUS status, const char* what) {
  // Zero means success. Any other status becomes a failure through HresultFromWin32, and the
  // status number goes into the description.
  if (status == 0) return com::S_OK;
  auto info = std::make_shared<com::ErrorInfo>();
  info->source = kChartSpaceProgId;
  info->description = com::Widen(std::string("The chart component could not be ") + what +
                                 " (registry error " + std::to_string(status) + ").");
  com::SetErrorInfo(std::move(info));
  return com::HresultFromWin32(status);
}

}  // namespace

com::HRESULT RegisterChartSpace(const std::u16string& module_path) {
  registry::RegistryApi& reg = registry::ActiveRegistry();
  const std::u16string clsid = com::ToString(CLSID_ChartSpace);
  const std::u16string prog_id = kChartSpaceProgId;
  // The first nonzero status ends the lambda and becomes the batch's result.
  const registry::LSTATUS status = registry::WithSavedBatch(reg, [&]() -> registry::LSTATUS {
    const std::pair<std::u16string, std::u16string> defaults[] = {
        {prog_id, kDescription},
        {prog_id + u"\\CLSID", clsid},
        {ClassKey(), kDescription},
        {ClassKey() + u"\\InprocServer32", module_path},
        {ClassKey() + u"\\ProgID", prog_id},
    };
    for (const auto& [subkey, value] : defaults)
      if (auto s = SetDefault(reg, subkey, u"", value); s != 0) return s;
    // The threading model is a named value on the InprocServer32 key. It is written after that
    // key's default value, so the key already exists.
    return SetDefault(reg, ClassKey() + u"\\InprocServer32", u"ThreadingModel", u"Both");
  });
  return Finish(status, "registered");
}

com::HRESULT UnregisterChartSpace() {
  registry::RegistryApi& reg = registry::ActiveRegistry();
  const registry::LSTATUS status = registry::WithSavedBatch(reg, [&]() -> registry::LSTATUS {
    const registry::Key root = registry::RootKey(registry::Root::ClassesRoot);
    // The program id key and the class key are each deleted as a whole tree; a key that is not
    // found counts as done.
    for (const std::u16string& subkey : {std::u16string(kChartSpaceProgId), ClassKey()}) {
      const registry::LSTATUS s = reg.DeleteTree(root, subkey);
      if (s == 0 || s == com::win32::ERROR_FILE_NOT_FOUND) continue;
      // Only access denial gets the fallback below; any other error ends the batch.
      if (s != com::win32::ERROR_ACCESS_DENIED) return s;
      // The keys are also in the read-only built-in layer (the chart module
      // installed beside the core library is always registered there): only
      // the values written by registration can go.
      for (const std::u16string& key : {subkey, subkey + u"\\CLSID", subkey + u"\\InprocServer32",
                                        subkey + u"\\ProgID"}) {
        registry::Key opened;
        // A key that cannot be opened is skipped, so absent subkeys are no error.
        if (reg.OpenKey(root, key, registry::KEY_ALL_ACCESS, opened) != 0) continue;
        for (std::u16string_view name : {u"", u"ThreadingModel"}) {
          const registry::LSTATUS d = reg.DeleteValue(opened, name);
          // Missing or protected values are tolerated, so removal reaches as far as the writable
          // layer allows.
          if (d != 0 && d != com::win32::ERROR_FILE_NOT_FOUND && d != com::win32::ERROR_ACCESS_DENIED) return d;
        }
      }
    }
    // Reaching here counts as success even when some values could not be deleted.
    return 0;
  });
  return Finish(status, "unregistered");
}

}  // namespace tabulyx::chart
