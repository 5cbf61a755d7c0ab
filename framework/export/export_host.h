// IExportHost: an interface of our own on every export object through
// which a host in this process hands over what a Windows host would get
// from the OLE container: who answers message boxes.
#pragma once
#include "platform/com/unknown.h"
#include "platform/ui/message_box.h"

namespace tabulyx::framework {

// {7C1E5A2B-4D0F-4C83-9E61-2B8F0D6A9C35}
inline const com::IID IID_IExportHost{0x7C1E5A2B, 0x4D0F, 0x4C83, {0x9E, 0x61, 0x2B, 0x8F, 0x0D, 0x6A, 0x9C, 0x35}};

class IExportHost : public com::IUnknown {
 public:
  // Who answers the object's message boxes (not owned; null: nobody, the
  // safe button is taken). Never fails.
  virtual com::HRESULT SetMessageBoxes(ui::MessageBoxService* boxes) = 0;
};

}  // namespace tabulyx::framework
