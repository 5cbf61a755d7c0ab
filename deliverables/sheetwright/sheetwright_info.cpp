// Identity, resources, messages and destination rules of Sheetwright.
#include "deliverables/sheetwright/sheetwright_info.h"

#include "deliverables/sheetwright/pages/sheetwright_pages.h"

// Registers Sheetwright's resources; SheetwrightInfo calls it once while building the info.
void TabulyxRegisterResources_sheetwright();

namespace tabulyx::deliverables {

// Built once on the first call; later calls return the same object, so the resources are
// registered once.
const framework::DeliverableInfo& SheetwrightInfo() {
  static const framework::DeliverableInfo info = [] {
    TabulyxRegisterResources_sheetwright();
    framework::DeliverableInfo i;
    i.module = {"sheetwright", com::GuidOf("EB828447-39E0-4995-BDC4-7CE3313BA217"), com::GuidOf("10308F39-AFF9-4713-87AA-8C7C5FF77383"), u"Sheetwright.Export.1"};
    i.display_name = u"Microsoft Excel";
    i.properties_resource_id = 102;
    i.invalid_properties_message_id = 2009;
    i.caption_id = 1001;
    i.help_line_id = 1014;
    i.destination.extension = u".xlsx";
    i.destination.empty = framework::EmptyDestination::NumberedTemporaryFile;
    i.destination.temporary_name_id = 0;
    // Replacement is tested by opening the file exclusively, where the text export tests write
    // permission.
    i.destination.replace_test = framework::ReplaceTest::ExclusiveOpen;
    i.destination.messages = {1005, 2014, 1002, 1004, 2012, 2013, 2014, 2014, 2017};
    i.registry_script_id = 104;
    i.type_library = {com::GuidOf("33839202-ED14-4D8E-AB5C-871E376E6F9F"), u"SheetwrightLib", u"Drosk Tabulyx Excel Export 1.0 Type Library",
                      u"Drosk Tabulyx Excel Export Class", u"IExport Interface", true, com::kNullGuid};
    i.make_page = MakeSheetwrightPage;
    // Marks the page as an Office export's page, which the text export's info does not set.
    i.office_page = true;
    return i;
  }();
  return info;
}

}  // namespace tabulyx::deliverables
