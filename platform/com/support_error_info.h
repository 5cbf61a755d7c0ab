// ISupportErrorInfo: tells callers for which interfaces an object leaves error information.
#pragma once
#include "platform/com/unknown.h"

namespace tabulyx::com {

// {DF0B3D60-548F-101B-8E65-08002B2BC388}
inline const IID IID_ISupportErrorInfo{0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xC3, 0x88}};

class ISupportErrorInfo : public IUnknown {
 public:
  // S_OK when failures of `iid`'s members come with thread error information,
  // S_FALSE for any other interface; never fails.
  virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;
};

}  // namespace tabulyx::com
