// The chart template check of the Office exports, before their application
// starts: a template needs Office 2007 or later, and its file must be there.
#pragma once
#include <cstdint>

#include "framework/export/export_object.h"

namespace tabulyx::deliverables {

struct ChartTemplateMessages {
  std::uint32_t needs_office_2007;
  std::uint32_t file_missing;  // insert: the template's path
};

// With ChartTemplate set: fails (E_FAIL, the message shown to a user) when
// the registered Office is older than 2007 or ChartTemplateLocation +
// ChartTemplate is not a file; S_OK otherwise.
com::HRESULT CheckChartTemplate(framework::CExport& exporter, const ChartTemplateMessages& messages);

}  // namespace tabulyx::deliverables
