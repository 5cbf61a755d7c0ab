/*
 * Reads the template name and folder from the export's properties and checks the joined path. A
 * failure goes through exporter.Fail with the matching message id, with the path as the insert
 * when the file is missing.
 */
#include "framework/office/chart_template_check.h"

#include "framework/office/office_generation.h"
#include "platform/fs/files.h"

namespace tabulyx::framework {

com::HRESULT CheckChartTemplate(CExport& exporter, const ChartTemplateMessages& messages) {
  std::u16string name, folder;
  exporter.properties().GetString(u"ChartTemplate", &name);
  if (name.empty()) return com::S_OK;
  if (!IsOffice2007OrLater()) return exporter.Fail(com::E_FAIL, messages.needs_office_2007, {});
  exporter.properties().GetString(u"ChartTemplateLocation", &folder);
  const std::u16string path = fs::Join(folder, name);
  // A directory with the template's name counts as missing.
  if (!fs::Exists(path) || fs::IsDirectory(path)) return exporter.Fail(com::E_FAIL, messages.missing, {path});
  return com::S_OK;
}

}  // namespace tabulyx::framework
