// The type library of an exporter library: the IExport dispatch interface
// (with the Office callbacks where the deliverable has them) and the Export
// class, with the help strings the libraries carry.
#pragma once
#include <string>

#include "platform/com/type_library.h"

namespace tabulyx::framework {

struct ExportTypeLibraryText {
  com::Guid libid;
  std::u16string library_name;    // "FlatwrightLib"
  std::u16string library_help;    // "Drosk Tabulyx Text Export 1.0 Type Library"
  std::u16string class_help;      // help string of the Export class
  std::u16string interface_help;  // help string of IExport
  bool office_callbacks = false;  // members 2 to 6 (the Office deliverables)
  com::IID events_iid;            // an empty event interface _IExportEvents, when not null
};

// IExport: PropertiesXml (0, default member), Export (1) and, with the
// Office callbacks, CopyHTMLToClipboard (2), GetTextFromHTML (3),
// ExportLCID (4), ConvertLocaleStringToDouble (5), GetErrorCode (6).
com::InterfaceInfo ExportInterface(const com::IID& iid, const std::u16string& help, bool office_callbacks);

// The whole library: IExport, the event interface when given, and the
// Export class `clsid`.
com::TypeLibrary MakeExportTypeLibrary(const ExportTypeLibraryText& text, const com::CLSID& clsid,
                                       const com::IID& iid);

}  // namespace tabulyx::framework
