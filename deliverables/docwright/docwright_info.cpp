// Identity, resources, messages and destination rules of Docwright.
#include "deliverables/docwright/docwright_info.h"

#include "deliverables/docwright/pages/docwright_pages.h"

// Declared at global scope, outside the namespace, so the call below names the global registration
// function.
void TabulyxRegisterResources_docwright();

namespace tabulyx::deliverables {

const framework::DeliverableInfo& DocwrightInfo() {
  // Runs once, on the first call; the resources are registered before any field is filled.
  static const framework::DeliverableInfo info = [] {
    // Any caller of DocwrightInfo therefore finds Docwright's resources registered.
    TabulyxRegisterResources_docwright();
    framework::DeliverableInfo i;
    // "docwright" is also the module name under which the Word renderer's document words and the
    // built-in template's resources are looked up.
    i.module = {"docwright", com::GuidOf("6AABD6EF-C1B5-4F89-8EA5-08A675EDD294"), com::GuidOf("99F73336-FE5A-42B2-832B-A11E3190093B"), u"Docwright.Export.1"};
    i.display_name = u"Microsoft Word";
    i.properties_resource_id = 103;
    i.invalid_properties_message_id = 2011;
    i.caption_id = 2019;
    i.help_line_id = 2047;
    i.destination.extension = u".docx";
    i.destination.empty = framework::EmptyDestination::NumberedTemporaryFile;
    i.destination.temporary_name_id = 0;
    i.destination.replace_test = framework::ReplaceTest::ExclusiveOpen;
    // The destination messages are given as ids of this deliverable's message table.
    i.destination.messages = {2020, 2036, 2024, 2023, 2012, 2014, 2036, 2036, 0};
    i.registry_script_id = 103;
    i.type_library = {com::GuidOf("A9E9DA9B-35FC-4E9A-825F-AC8298D903EB"), u"DocwrightLib", u"Drosk Tabulyx Word Export 1.0 Type Library",
                      u"Drosk Tabulyx Word Export 1.0 Export Class", u"Drosk Tabulyx Word Export 1.0 IExport Interface", true, com::GuidOf("28D27CAC-3A43-402E-A11B-C2246E46FE65")};
    // The property page is made by MakeDocwrightPage; office_page marks it as an Office export's
    // page.
    i.make_page = MakeDocwrightPage;
    i.office_page = true;
    return i;
  }();
  return info;
}

}  // namespace tabulyx::deliverables
