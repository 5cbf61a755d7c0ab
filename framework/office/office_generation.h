// Whether the installed Office is Office 2007 (version 12) or later, as the
// Excel registration says: it decides for all three Office deliverables.
#pragma once

namespace tabulyx::framework {

// Reads the default value of the key
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Excel.Application\CurVer in the
// active registry (such as "Excel.Application.16") and answers whether
// the number after its last "." is greater than 11. A missing key or value,
// a value longer than 260 bytes or one that is not text gives false.
bool IsOffice2007OrLater();

}  // namespace tabulyx::framework
