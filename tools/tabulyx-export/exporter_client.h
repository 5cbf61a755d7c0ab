// An exporter as the host drives it: created by program id through the
// registry (or, when nothing is registered, from the libraries next to the
// tool) and called by late binding, as a Windows host calls it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/pages/page_services.h"
#include "framework/pages/property_page.h"
#include "platform/com/dispatch.h"
#include "platform/ui/message_box.h"

namespace tabulyx::framework {
class IExportHost;
}  // namespace tabulyx::framework

namespace tabulyx::host {

// The outcome of a call: its code and, for a failure, what the exporter said.
struct CallResult {
  com::HRESULT hr = com::S_OK;
  std::string description;  // the error description (empty on success)
  bool ok() const { return com::Succeeded(hr); }
};

class ExporterClient {
 public:
  // Creates the exporter registered as `prog_id`. When the registry does not
  // know it, the exporter libraries next to the tool register themselves in
  // a scratch registry for this one creation.
  static CallResult Create(const std::u16string& prog_id, std::unique_ptr<ExporterClient>& client);

  ~ExporterClient();

  CallResult GetPropertiesXml(std::u16string& xml);
  CallResult PutPropertiesXml(const std::u16string& xml);
  // Export(TablesXml); the text is moved to the exporter.
  CallResult Export(std::u16string tables_xml);
  // Late binding by name, for any other class (the HTML renderer): a
  // property put, and a method call with its arguments in order.
  CallResult PutProperty(const std::u16string& name, com::Variant value);
  CallResult CallMethod(const std::u16string& name, std::vector<com::Variant> args, com::Variant* result);
  // Hands the exporter someone to answer its message boxes.
  CallResult SetMessageBoxes(ui::MessageBoxService* boxes);
  // Shows the exporter's property page: its model (owned by the exporter,
  // valid until DestroyPage or the client's end); the export becomes
  // interactive. `services` answer its file dialogs and dialogs.
  CallResult CreatePage(framework::pages::PageServices* services, framework::pages::PropertyPage** page);
  CallResult DestroyPage();
  // The exporter's settings catalogue (what each setting means and takes).
  CallResult DescribeSettings(std::u16string& catalogue);

 private:
  explicit ExporterClient(com::IDispatch* dispatch) : dispatch_(dispatch) {}
  CallResult Invoke(com::DISPID id, std::uint16_t flags, com::DispParams& params, com::Variant* result);
  // Calls the exporter's IExportHost; `unavailable` describes a failure.
  CallResult WithHost(const std::string& unavailable, const std::function<com::HRESULT(framework::IExportHost&)>& call);

  com::IDispatch* dispatch_;  // one reference, released with the client
};

// The folder of the running tool, where the exporter libraries are installed.
std::u16string ToolFolder();

// The description of a failed call: the thread's error information, else
// the code's standard text.
CallResult FailureOf(com::HRESULT hr);

}  // namespace tabulyx::host
