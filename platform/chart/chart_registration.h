// Self-registration of the chart module: its class under the program id
// "OWC11.ChartSpace", with the module's path as its in-process server, in
// the active registry.
#pragma once
#include <string>

#include "platform/com/hresult.h"

namespace tabulyx::chart {

// Writes HKCR\OWC11.ChartSpace\CLSID and HKCR\CLSID\{clsid} with
// InprocServer32 = `module_path` and ProgID.
com::HRESULT RegisterChartSpace(const std::u16string& module_path);
// Removes those keys; keys already absent are no error.
com::HRESULT UnregisterChartSpace();

}  // namespace tabulyx::chart
