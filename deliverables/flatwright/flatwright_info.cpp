// Identity, resources, messages and destination rules of Flatwright.
#include "deliverables/flatwright/flatwright_info.h"

#include "deliverables/flatwright/pages/flatwright_pages.h"

// Registers the module's resources; FlatwrightInfo calls it once, the first time the info is
// built, so resource strings exist before any caption or message is read.
void TabulyxRegisterResources_flatwright();

namespace tabulyx::deliverables {

// Builds the descriptor on the first call and returns the same object after that; a function-local
// static is initialised only once even when several threads call at the same time, so the
// resources are registered only once.
const framework::DeliverableInfo& FlatwrightInfo() {
  static const framework::DeliverableInfo info = [] {
    TabulyxRegisterResources_flatwright();
    framework::DeliverableInfo i;
    i.module = {"flatwright", com::GuidOf("5734A4BE-DB08-491E-8D98-E95C55E007DA"), com::GuidOf("48C2AFA3-3D16-4F81-8638-57CC8F8EA4B7"), u"Flatwright.Export.1"};
    i.display_name = u"Text";
    i.properties_resource_id = 106;
    i.invalid_properties_message_id = 2011;
    i.caption_id = 107;
    i.help_line_id = 2015;
    i.destination.extension = u".csv";
    // An empty destination gets a numbered temporary file, named from resource 113 below.
    i.destination.empty = framework::EmptyDestination::NumberedTemporaryFile;
    i.destination.temporary_name_id = 113;
    i.destination.replace_test = framework::ReplaceTest::WritePermission;
    i.destination.messages = {108, 115, 112, 111, 2012, 2014, 114, 115, 2008};
    i.registry_script_id = 103;
    i.type_library = {com::GuidOf("8B053D31-8149-47BA-8DFD-CB3F1A7FB7B8"), u"FlatwrightLib", u"Drosk Tabulyx Text Export 1.0 Type Library",
                      u"Drosk Tabulyx Text Export 1.0 Export Class", u"Drosk Tabulyx Text Export 1.0 IExport Interface", false, com::kNullGuid};
    // The property page factory; the advanced dialog is reached through that page.
    i.make_page = MakeFlatwrightPage;
    return i;
  }();
  return info;
}

}  // namespace tabulyx::deliverables
