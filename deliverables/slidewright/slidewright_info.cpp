// Identity, resources, messages and destination rules of Slidewright.
#include "deliverables/slidewright/slidewright_info.h"

#include "deliverables/slidewright/pages/slidewright_pages.h"

// Registers the module's resources. It is called inside the info's initialiser, so the resources
// are in place before any field of the info can be read.
void TabulyxRegisterResources_slidewright();

namespace tabulyx::deliverables {

const framework::DeliverableInfo& SlidewrightInfo() {
  // The immediately invoked lambda runs once, so the resources are registered once and every
  // caller sees the same info.
  static const framework::DeliverableInfo info = [] {
    TabulyxRegisterResources_slidewright();
    framework::DeliverableInfo i;
    // The module name "slidewright" is what the export passes when it adds the renderer's macro
    // modules and looks up document words. The CLSID and IID go into the type library built by the
    // module.
    i.module = {"slidewright", com::GuidOf("0AF85CDB-A1CF-45BE-94B6-94B1DD314E11"), com::GuidOf("15931C35-4A3B-49A3-A93F-0FBEA206F9BF"), u"Slidewright.Export.1"};
    i.display_name = u"Microsoft PowerPoint";
    i.properties_resource_id = 102;
    i.invalid_properties_message_id = 2009;
    i.caption_id = 1001;
    i.help_line_id = 1009;
    // Matches the page, which offers "pptx" with Office 2007 and later, and the export, which
    // refuses an older Office.
    i.destination.extension = u".pptx";
    i.destination.empty = framework::EmptyDestination::NumberedTemporaryFile;
    i.destination.temporary_name_id = 0;
    i.destination.replace_test = framework::ReplaceTest::ExclusiveOpen;
    i.destination.messages = {1005, 2013, 1002, 1004, 2011, 2012, 2013, 2013, 2017};
    i.registry_script_id = 104;
    i.type_library = {com::GuidOf("993C2AA6-89F0-4041-94F7-2404ACE81484"), u"SlidewrightLib", u"Drosk Tabulyx PowerPoint Export 1.0 Type Library",
                      u"Drosk Tabulyx PowerPoint Export Class", u"IExport Interface", true, com::kNullGuid};
    // The property page factory. Its advanced dialog is reached from the page itself.
    i.make_page = MakeSlidewrightPage;
    i.office_page = true;
    return i;
  }();
  return info;
}

}  // namespace tabulyx::deliverables
