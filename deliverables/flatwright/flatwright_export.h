// The text export object: the shared flow, then the text renderer run as a
// script in the hosted script engine.
#pragma once
#include <memory>

#include "framework/export/export_object.h"
#include "framework/script_host/active_script_site.h"

namespace tabulyx::deliverables {

class CFlatwrightExport : public framework::CExport {
 public:
  CFlatwrightExport();

  // Script resource of the renderer and the names the flow calls.
  static constexpr std::uint32_t kScriptResourceId = 105;
  static constexpr std::uint32_t kMsgScriptParseFailed = 2010;
  static constexpr std::uint32_t kMsgExportScriptFailed = 2008;

 protected:
  // Forces OverwriteOutput on (the destination was settled), starts the
  // script and calls its Export with the Tables XML and the settings.
  com::HRESULT Render(const com::Variant& tables_xml, com::Variant* result) override;

 private:
  framework::CActiveScriptSite site_;
};

}  // namespace tabulyx::deliverables
