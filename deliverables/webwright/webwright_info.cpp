// Identity, resources, messages and destination rules of Webwright.
#include "deliverables/webwright/webwright_info.h"

#include "deliverables/webwright/pages/webwright_pages.h"

// Declared at global scope, outside the namespace, so the call inside WebwrightInfo names the
// global function.
void TabulyxRegisterResources_webwright();

namespace tabulyx::deliverables {

const framework::DeliverableInfo& WebwrightInfo() {
  // The lambda runs once, on the first call, through a function-local static, so the resources are
  // registered before the description is first returned. Every later call returns the same object
  // without registering again.
  static const framework::DeliverableInfo info = [] {
    TabulyxRegisterResources_webwright();
    framework::DeliverableInfo i;
    i.module = {"webwright", com::GuidOf("3DA69D4F-E38B-4047-A010-652BF47B8B5E"), com::GuidOf("C63974A2-BCC3-47D4-B8DC-4ED079C22FA7"), u"Webwright.Export.1", true};
    i.display_name = u"HTML";
    i.properties_resource_id = 102;
    i.invalid_properties_message_id = 2010;
    i.caption_id = 1000;
    i.help_line_id = 1008;
    i.destination.extension = u".htm";
    i.destination.empty = framework::EmptyDestination::TemporaryFile;
    i.destination.temporary_name_id = 102;
    i.destination.replace_test = framework::ReplaceTest::WritePermission;
    i.destination.messages = {1006, 2015, 1001, 1002, 2011, 2013, 2014, 2016, 2025};
    i.registry_script_id = 105;
    i.type_library = {com::GuidOf("A0CB1E71-EE9C-4205-8647-461C2B39E259"), u"WebwrightLib", u"Drosk Tabulyx HTML Export 1.0 Type Library",
                      u"Drosk Tabulyx HTML Export Class", u"IExport Interface", false, com::kNullGuid};
    i.make_page = MakeWebwrightPage;
    return i;
  }();
  return info;
}

const framework::MessageModule& WebwrightRendererMessages() {
  static const framework::MessageModule messages = [] {
    // Starts from a copy of the export's module, so every field it does not replace stays shared
    // with the Export class. Only the class id, interface id and prog id are replaced by the
    // Renderer's. Calling WebwrightInfo here also makes sure the resources are registered first.
    framework::MessageModule m = WebwrightInfo().module;
    m.clsid = com::GuidOf("A06FE147-A318-4B74-9961-29E80FB0B662");
    m.iid = com::GuidOf("A4C904C5-6FFB-44B8-BECF-124F763EB9F9");
    m.prog_id = u"Webwright.Renderer.1";
    return m;
  }();
  return messages;
}

}  // namespace tabulyx::deliverables
