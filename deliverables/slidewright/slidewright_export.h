// The PowerPoint export object: the shared flow, the display option and
// chart template checks, and the export through the Office engine's
// PowerPoint: a presentation (new, or an untitled copy of a design
// template) whose VBA project gets the renderer's macro modules, the entry
// macro run with this object, the modules taken out, the presentation
// saved.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/office/office_export.h"
#include "platform/office/powerpoint/application.h"

namespace tabulyx::deliverables {

class CSlidewrightExport : public framework::COfficeExport {
 public:
  CSlidewrightExport();

  // The window states the last export asked of PowerPoint, in order (the
  // engine shows no window; hosts and tests can still see what was asked).
  const std::vector<office::powerpoint::WindowState>& window_states() const { return window_states_; }

 protected:
  com::HRESULT ValidateSettings() override;
  // The chart template checks, before the destination's.
  com::HRESULT CheckBeforeDestination() override;
  com::HRESULT Render(const com::Variant& tables_xml, com::Variant* result) override;

 private:
  // PowerPoint's class in the registry, and an Office whose files the
  // engine can write.
  com::HRESULT FindPowerPoint();
  // The design template to open: TemplateFileName when it names a file;
  // empty otherwise (a missing template is passed over).
  std::u16string EffectiveTemplate();

  std::vector<office::powerpoint::WindowState> window_states_;
};

// Message ids of the PowerPoint export.
inline constexpr std::uint32_t kMsgPowerPointNotFound = 1007;
inline constexpr std::uint32_t kMsgPowerPointInvalidDisplayOptionBox = 1008;
inline constexpr std::uint32_t kMsgPowerPointInitFailed = 1010;
inline constexpr std::uint32_t kMsgPowerPointMacrosNotAdded = 1014;
inline constexpr std::uint32_t kMsgPowerPointScriptFailed = 1015;
inline constexpr std::uint32_t kMsgInvalidPropertySetting = 2014;
inline constexpr std::uint32_t kMsgPowerPointChartTemplateMissing = 2015;
inline constexpr std::uint32_t kMsgPowerPointChartTemplatesNeedOffice2007 = 2016;
inline constexpr std::uint32_t kMsgPresentationCannotBeSaved = 2017;
inline constexpr std::uint32_t kMsgLegacyPowerPoint = 2018;

}  // namespace tabulyx::deliverables
