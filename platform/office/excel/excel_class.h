// The Office engine's Excel as a registered class: the program id hosts
// create it by, and the class id and library it is registered with.
#pragma once

#include "platform/com/guid.h"

namespace tabulyx::office::excel {

// {CEB6A8D7-1D0F-4BEA-8AC1-F709E7FCAF1E}
inline const com::Guid CLSID_ExcelApplication{
    0xCEB6A8D7, 0x1D0F, 0x4BEA, {0x8A, 0xC1, 0xF7, 0x09, 0xE7, 0xFC, 0xAF, 0x1E}};
inline constexpr char16_t kExcelProgId[] = u"Excel.Application";
inline constexpr char kOfficeLibrary[] = "libtabulyx_office.so";

}  // namespace tabulyx::office::excel
