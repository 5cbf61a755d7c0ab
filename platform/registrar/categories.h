// Component categories: recording which categories a class implements.
#pragma once
#include <span>
#include <string>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/registry/registry_api.h"

namespace tabulyx::registrar {

// A component category: its id and its English description.
struct ComponentCategory {
  com::Guid catid;
  std::u16string description;
};

// Controls safe for scripting, {7DD95801-9882-11CF-9FA9-00AA006C42C4}.
inline const ComponentCategory kSafeForScripting{
    {0x7DD95801, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}}, u"Controls safely scriptable!"};

// Controls safe for initializing from persistent data, {7DD95802-9882-11CF-9FA9-00AA006C42C4}.
inline const ComponentCategory kSafeForInitializing{
    {0x7DD95802, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}},
    u"Controls safely initializable from persistent data!"};

// Records that `clsid` implements `categories`: each category gets
// HKCR\Component Categories\{catid} with its description as the value "409"
// (English) unless it already has one, and the class gets the key
// HKCR\CLSID\{clsid}\Implemented Categories\{catid}. S_OK, or
// HresultFromWin32 of the first registry failure, earlier steps kept; `why`
// as Register's.
com::HRESULT RegisterClassCategories(registry::RegistryApi& registry, const com::Guid& clsid,
                                     std::span<const ComponentCategory> categories, std::string* why = nullptr);

// Removes HKCR\CLSID\{clsid}\Implemented Categories\{catid} of each category
// (absent ones skipped) and the Implemented Categories key once nothing is
// left in it. The categories themselves stay registered: other classes may
// implement them. Results as RegisterClassCategories.
com::HRESULT UnregisterClassCategories(registry::RegistryApi& registry, const com::Guid& clsid,
                                       std::span<const ComponentCategory> categories, std::string* why = nullptr);

}  // namespace tabulyx::registrar
