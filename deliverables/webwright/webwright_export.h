// The HTML export object: the shared flow, the HTML settings checks after
// every put, the chart component check, and the render through the HTML
// renderer with its style sheet file and logo.
#pragma once
#include "framework/export/export_object.h"
#include "html/html_renderer.h"

namespace tabulyx::deliverables {

class CWebwrightExport : public framework::CExport {
 public:
  CWebwrightExport();

  static constexpr std::uint32_t kMsgChartsNeedComponent = 1007;
  static constexpr std::uint32_t kLogoResource = 104;

 protected:
  com::HRESULT ValidateSettings() override;
  com::HRESULT Render(const com::Variant& tables_xml, com::Variant* result) override;

 private:
  // Keeps or finds a registered chart component; without one, falls back to
  // "Table Only" (or fails for "Chart Only").
  com::HRESULT CheckChartComponent();
  // Reports a failure of the render as the Renderer class does (E_FAIL),
  // and one of the sheet file written after it as this object's own.
  com::HRESULT Report(const html::HtmlError& error);
};

// The services the HTML renderer gets inside the Webwright module.
html::RendererServices WebwrightRendererServices();

}  // namespace tabulyx::deliverables
