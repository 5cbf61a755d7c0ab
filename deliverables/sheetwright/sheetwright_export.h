// The Excel export object: the shared flow, the Excel settings checks, and
// the export through the Office engine's Excel: a workbook whose VBA
// project gets the renderer's macro modules, the entry macro run with this
// object, the modules taken out, the workbook saved.
#pragma once
#include <cstdint>

#include "framework/office/office_export.h"

namespace tabulyx::deliverables {

class CSheetwrightExport : public framework::COfficeExport {
 public:
  CSheetwrightExport();

 protected:
  com::HRESULT ValidateSettings() override;
  // The chart template checks, before the destination's.
  com::HRESULT CheckBeforeDestination() override;
  com::HRESULT Render(const com::Variant& tables_xml, com::Variant* result) override;

 private:
  // Excel's class in the registry, an Excel the engine can stand in for.
  com::HRESULT FindExcel(com::CLSID* clsid);
};

// Message ids of the Excel export.
inline constexpr std::uint32_t kMsgInvalidPrintingOptionBox = 1003;
inline constexpr std::uint32_t kMsgExcelNotFound = 1006;
inline constexpr std::uint32_t kMsgExportScriptFailed = 1011;
inline constexpr std::uint32_t kMsgExcelInitFailed = 1012;
inline constexpr std::uint32_t kMsgMacrosNotAdded = 1013;
inline constexpr std::uint32_t kMsgInvalidPrintingOption = 2011;
inline constexpr std::uint32_t kMsgChartTemplateMissing = 2015;
inline constexpr std::uint32_t kMsgChartTemplatesNeedOffice2007 = 2016;
inline constexpr std::uint32_t kMsgCannotSave = 2017;
inline constexpr std::uint32_t kMsgLegacyExcel = 2018;

}  // namespace tabulyx::deliverables
