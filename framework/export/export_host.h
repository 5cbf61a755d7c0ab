// IExportHost: an interface of our own on every export object through
// which a host in this process hands over what a Windows host would get
// from the OLE container: who answers message boxes, and the property page
// shown as the object's window; and what a host needs to help its user
// with the settings.
#pragma once
#include <string>

#include "platform/com/unknown.h"
#include "platform/ui/message_box.h"

namespace tabulyx::framework {

namespace pages {
class PageServices;
class PropertyPage;
}  // namespace pages

// {7C1E5A2B-4D0F-4C83-9E61-2B8F0D6A9C35}
inline const com::IID IID_IExportHost{0x7C1E5A2B, 0x4D0F, 0x4C83, {0x9E, 0x61, 0x2B, 0x8F, 0x0D, 0x6A, 0x9C, 0x35}};

class IExportHost : public com::IUnknown {
 public:
  // Who answers the object's message boxes (not owned; null: nobody, the
  // safe button is taken). Never fails.
  virtual com::HRESULT SetMessageBoxes(ui::MessageBoxService* boxes) = 0;
  // Shows the object's property page: its model, owned by the object and
  // valid until DestroyPage or the object's release. From then on the export
  // is interactive and launches its output. `services` (not owned) answer
  // the page's file dialogs and dialogs. E_POINTER for a null `page`,
  // E_NOTIMPL when the exporter has no page.
  virtual com::HRESULT CreatePage(pages::PageServices* services, pages::PropertyPage** page) = 0;
  // The page is no longer shown. Never fails.
  virtual com::HRESULT DestroyPage() = 0;
  // What each setting means and which values it takes, as the text of the
  // deliverable's settings catalogue (see settings_catalogue.h). E_POINTER
  // for a null `catalogue`; E_NOTIMPL when the exporter has none.
  virtual com::HRESULT DescribeSettings(std::u16string* catalogue) = 0;
};

}  // namespace tabulyx::framework
