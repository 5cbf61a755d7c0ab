// The chart template an Office export's settings name (ChartTemplate in
// the folder ChartTemplateLocation), checked before the export starts:
// templates need Office 2007 or later, and the file must be there.
#pragma once
#include <cstdint>

#include "framework/export/export_object.h"

namespace tabulyx::framework {

struct ChartTemplateMessages {
  std::uint32_t needs_office_2007;
  std::uint32_t missing;  // insert: the template's path
};

// S_OK when no template is named or the named one exists; otherwise fails
// the export with the deliverable's message (a box first when interactive).
com::HRESULT CheckChartTemplate(CExport& exporter, const ChartTemplateMessages& messages);

}  // namespace tabulyx::framework
