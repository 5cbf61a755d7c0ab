// The DisplayOption check of the Word and PowerPoint exports after their
// settings are put: one of the four orders of tables and charts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/export/export_object.h"

namespace tabulyx::framework {

struct DisplayOptionMessages {
  std::uint32_t box;      // shown to a user first; insert: the value
  std::uint32_t failure;  // the export's error; inserts: the value, then `more`
  std::vector<std::u16string> more;
};

// S_OK when DisplayOption is unset or one of "Table Only", "Table and
// Chart", "Chart and Table", "Chart Only" (any case); otherwise the setting
// goes back to its default, an interactive user sees the box, and the
// export fails with the failure message.
com::HRESULT CheckDisplayOption(CExport& exporter, const DisplayOptionMessages& messages);

}  // namespace tabulyx::framework
