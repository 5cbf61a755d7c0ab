// Whether programs may reach a document's VBA project: the user's "Trust
// access to the VBA project object model" setting, the AccessVBOM value
// (DWORD, 1 = trusted) under
//   HKEY_CURRENT_USER\Software\Microsoft\Office\<version>\<application>\Security
// in the active registry. Without the value access is trusted: that is our
// engine's default, so only a registry that says otherwise denies it.
#pragma once
#include <string_view>

#include "platform/office/office_status.h"

namespace tabulyx::office::vba {

enum class OfficeApplication { Excel, Word, PowerPoint };

// Success when access is trusted; otherwise the failure the application
// reports when its VBProject is asked for (Excel's run-time error 1004,
// "Programmatic access to Visual Basic Project is not trusted").
// `version` is the application's version, e.g. "16.0".
Status CheckProjectAccess(OfficeApplication application, std::u16string_view version);

// The failure reported for an untrusted project.
constexpr com::HRESULT kProjectAccessDenied = com::MakeHresult(0x800A03EC);

}  // namespace tabulyx::office::vba
