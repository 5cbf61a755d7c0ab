// The IExport description shared by the five exporter libraries.
#include "framework/registration/export_type_library.h"

namespace tabulyx::framework {
namespace {

using com::MemberInfo;
using com::MemberKind;
using com::ParamInfo;

// A property getter takes no parameters and returns `type`, and its help text is "property"
// followed by the name.
MemberInfo Get(com::DISPID id, const char16_t* name, com::VarType type) {
  return MemberInfo{id, name, MemberKind::PropertyGet, {}, type, u"property " + std::u16string(name)};
}

// The setter's single parameter is named pVal and it returns nothing (VT_EMPTY), matching the
// getter of the same DISPID.
MemberInfo Put(com::DISPID id, const char16_t* name, com::VarType type) {
  return MemberInfo{id, name, MemberKind::PropertyPut, {ParamInfo{u"pVal", type}}, com::VT_EMPTY,
                    u"property " + std::u16string(name)};
}

MemberInfo Method(com::DISPID id, const char16_t* name, std::vector<ParamInfo> params, com::VarType result) {
  return MemberInfo{id, name, MemberKind::Method, std::move(params), result, u"method " + std::u16string(name)};
}

}  // namespace

com::InterfaceInfo ExportInterface(const com::IID& iid, const std::u16string& help, bool office_callbacks) {
  com::InterfaceInfo i;
  i.iid = iid;
  i.name = u"IExport";
  i.help = help;
  // The getter and setter of PropertiesXml share DISPID 0, which makes it the default member; each
  // getter and setter pair of one name shares its DISPID.
  i.members = {
      Get(0, u"PropertiesXml", com::VT_BSTR),
      Put(0, u"PropertiesXml", com::VT_BSTR),
      Method(1, u"Export", {{u"TablesXml", com::VT_BSTR}}, com::VT_VARIANT),
  };
  // The Office callbacks are appended after Export, so DISPIDs 2 to 6 follow the base members in
  // the member list.
  if (office_callbacks) {
    i.members.push_back(Method(2, u"CopyHTMLToClipboard", {{u"bstrHtmlString", com::VT_BSTR}}, com::VT_EMPTY));
    i.members.push_back(Method(3, u"GetTextFromHTML", {{u"bstrHtmlString", com::VT_BSTR}}, com::VT_BSTR));
    i.members.push_back(Get(4, u"ExportLCID", com::VT_I4));
    i.members.push_back(Put(4, u"ExportLCID", com::VT_I4));
    i.members.push_back(Method(5, u"ConvertLocaleStringToDouble", {{u"bstrData", com::VT_BSTR}}, com::VT_VARIANT));
    i.members.push_back(Method(6, u"GetErrorCode", {}, com::VT_I4));
  }
  return i;
}

com::TypeLibrary MakeExportTypeLibrary(const ExportTypeLibraryText& text, const com::CLSID& clsid,
                                       const com::IID& iid) {
  com::TypeLibrary lib;
  lib.libid = text.libid;
  lib.lcid = com::LOCALE_EN_US;
  lib.name = text.library_name;
  lib.help = text.library_help;
  lib.interfaces.push_back(ExportInterface(iid, text.interface_help, text.office_callbacks));
  // The class starts with no source interfaces; one is added only when an events IID is given.
  com::CoClassInfo export_class{clsid, u"Export", text.class_help, iid, {}};
  // A null events IID leaves out _IExportEvents entirely. When one is given, the interface is
  // declared with no members and listed as the class's source interface.
  if (!text.events_iid.IsNull()) {
    com::InterfaceInfo events;
    events.iid = text.events_iid;
    events.name = u"_IExportEvents";
    events.help = u"_IExportEvents Interface";
    lib.interfaces.push_back(std::move(events));
    export_class.source_interfaces.push_back(text.events_iid);
  }
  lib.classes.push_back(std::move(export_class));
  return lib;
}

}  // namespace tabulyx::framework
