// What an Office export does when its renderer macro ends in an error. The
// macro's entry routine shows the error in its own box ("Tabulyx Export":
// the error's number, description and source) when someone is there to
// read it; either way the export fails with the deliverable's
// export-script-failed message and the renderer's description, so that no
// partial document is saved over the destination.
#pragma once
#include <cstdint>
#include <string>

#include "framework/export/export_object.h"

namespace tabulyx::framework {

struct RendererError {
  com::HRESULT number;
  std::u16string description;
  std::u16string source;
};

// The entry routine's box text: three lines joined by CR LF.
std::u16string RendererErrorBoxText(const RendererError& error);

com::HRESULT ReportRendererFailure(CExport& exporter, const RendererError& error, std::uint32_t script_failed_message);

}  // namespace tabulyx::framework
