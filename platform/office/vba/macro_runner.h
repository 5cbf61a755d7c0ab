// Application.Run over a document's VBA project. The renderer modules are
// texts in the script subset of platform/script: each public procedure
// hands its arguments to a native renderer compiled into the deliverable
// (see native_macros.h). A module text looks like this:
//
//   ' ExcelExport: entry module of the Excel renderer.
//   Option Explicit
//   Public Sub Export(oExport, sTablesXml, sPropertiesXml)
//       ExcelRenderer.Export oExport, sTablesXml, sPropertiesXml
//   End Sub
//
// Class modules hold no procedures that Run can reach; their texts need
// only parse when a macro of theirs is asked for.
#pragma once
#include <string_view>
#include <vector>

#include "platform/com/variant.h"
#include "platform/office/office_status.h"
#include "platform/office/vba/vb_project.h"

namespace tabulyx::office::vba {

// Runs `macro`, "Module.Procedure" or a bare "Procedure" (looked up in the
// standard modules in the order they were added), with `args` passed to
// its parameters in order. Fails with Excel's error 1004 ("Cannot run the
// macro ...") when the module or procedure is not there, with the compile
// error when the module's text does not parse, with error 450 when the
// number of arguments differs from the procedure's, and with the native
// renderer's error (its number and description) when that raises one.
Status RunMacro(const VbProject& project, std::u16string_view macro, std::vector<com::Variant> args);

// The failure code of Run when a macro cannot be found or compiled.
constexpr com::HRESULT kCannotRunMacro = com::MakeHresult(0x800A03EC);

}  // namespace tabulyx::office::vba
