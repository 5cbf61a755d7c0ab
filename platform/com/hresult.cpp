// Standard texts of the result codes the exporters meet, as Windows words them.
#include "platform/com/hresult.h"

namespace tabulyx::com {

// Switches on the unsigned bit pattern so each case can be written as the same 0x8… literal
// hresult.h uses; as labels of a signed HRESULT switch, those literals would not fit the int32
// range. Every return is a string literal, so the pointer stays valid for the whole program.
const char16_t* SystemMessageText(HRESULT hr) {
  switch (static_cast<std::uint32_t>(hr)) {
    // S_OK has a full sentence, while the generic E_ codes of the 0x8000 block below have texts
    // without a final period.
    case 0x00000000: return u"The operation completed successfully.";
    case 0x80004001: return u"Not implemented";
    case 0x80004002: return u"No such interface supported";
    case 0x80004003: return u"Invalid pointer";
    case 0x80004004: return u"Operation aborted";
    case 0x80004005: return u"Unspecified error";
    case 0x8000FFFF: return u"Catastrophic failure";
    // The 0x8007xxxx cases are what HresultFromWin32 makes of the win32 codes, e.g.
    // ERROR_FILE_NOT_FOUND 2 becomes 2 | 7<<16 | 0x80000000 = 0x80070002.
    case 0x80070002: return u"The system cannot find the file specified.";
    case 0x80070003: return u"The system cannot find the path specified.";
    case 0x80070005: return u"Access is denied.";
    case 0x8007000E: return u"Not enough memory resources are available to complete this operation.";
    case 0x80070020: return u"The process cannot access the file because it is being used by another process.";
    case 0x80070027: return u"The disk is full.";
    case 0x80070050: return u"The file exists.";
    case 0x80070057: return u"The parameter is incorrect.";
    case 0x80070070: return u"There is not enough space on the disk.";
    case 0x8007007A: return u"The data area passed to a system call is too small.";
    case 0x800700B7: return u"Cannot create a file when that file already exists.";
    case 0x800700CE: return u"The filename or extension is too long.";
    case 0x800703F1: return u"The configuration registry database is corrupt.";
    case 0x800703F2: return u"The configuration registry key is invalid.";
    // ERROR_NOT_FOUND (1168, 0x490) and TYPE_E_ELEMENTNOTFOUND share this text, so the text alone
    // does not tell the two apart.
    case 0x80070490: return u"Element not found.";
    case 0x80040110: return u"Class does not support aggregation (or class object is remote)";
    case 0x80040111: return u"ClassFactory cannot supply requested class";
    case 0x80040154: return u"Class not registered";
    case 0x800401F3: return u"Invalid class string";
    case 0x80020001: return u"Unknown interface.";
    case 0x80020003: return u"Member not found.";
    case 0x80020004: return u"Parameter not found.";
    case 0x80020005: return u"Type mismatch.";
    case 0x80020006: return u"Unknown name.";
    case 0x80020008: return u"Bad variable type.";
    case 0x80020009: return u"Exception occurred.";
    case 0x8002000A: return u"Out of present range.";
    case 0x8002000E: return u"Invalid number of parameters.";
    case 0x8002802B: return u"Element not found.";
    // Any unlisted code, such as S_FALSE or a VB_OBJECT_ERROR-based number, gets an empty string
    // rather than null, so callers test for emptiness.
    default: return u"";
  }
}

}  // namespace tabulyx::com
