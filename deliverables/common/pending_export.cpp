/*
 * Makes the render step of a deliverable whose renderer is missing report an error naming that
 * deliverable and return E_NOTIMPL.
 */
#include "deliverables/common/pending_export.h"

namespace tabulyx::deliverables {

com::HRESULT PendingExport::Render(const com::Variant&, com::Variant*) {
  framework::ReportError(info().module, u"The " + info().display_name +
                                            u" export is not available yet: its renderer is not part of this build.");
  return com::E_NOTIMPL;
}

}  // namespace tabulyx::deliverables
