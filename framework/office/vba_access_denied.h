// What an export does when the Office application denies access to the new
// document's VBA project: the application is closed, and the user is told
// how to allow access (interactively: S_OK with error code 1), or the
// export fails with those instructions (silently).
#pragma once
#include <cstdint>
#include <functional>

#include "framework/export/export_object.h"

namespace tabulyx::framework {

// The deliverable's messages for denied access.
struct VbaAccessMessages {
  std::uint32_t instructions_before_2007;  // Tools, Macro, Security path
  std::uint32_t instructions_2007;         // Trust Center path
  std::uint32_t prompt;                    // OK shows the instructions
  std::uint32_t notice;                    // shown instead when ShowHelp is on
};

inline constexpr VbaAccessMessages kWordVbaAccessMessages{2028, 2051, 2032, 2048};
inline constexpr VbaAccessMessages kExcelVbaAccessMessages{1007, 1010, 1008, 1009};
inline constexpr VbaAccessMessages kPowerPointVbaAccessMessages{1011, 1016, 1012, 1013};

// Quits the application without saving (`quit_application`), then:
// interactive, sets `error_code` to 1 and shows the notice (ShowHelp on,
// exclamation icon) or the prompt (OK and Cancel, exclamation icon; OK
// shows the instructions for the Office generation with the information
// icon), and returns S_OK; silent, reports the instructions as error
// information and returns E_FAIL.
com::HRESULT ReportVbaAccessDenied(CExport& exporter, const VbaAccessMessages& messages, bool office_2007,
                                   std::int32_t& error_code, const std::function<void()>& quit_application);

}  // namespace tabulyx::framework
