// Creating and calling an exporter through the registry and IDispatch.
#include "tools/tabulyx-export/exporter_client.h"

#include "framework/export/export_host.h"
#include "platform/activation/activation.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/registry.h"
#include "tools/tabulyx-export/exporter_names.h"
#include "tools/tabulyx-export/host_texts.h"

namespace tabulyx::host {
namespace {

// Creates `prog_id` from the active registry.
com::HRESULT CreateRegistered(const std::u16string& prog_id, com::IDispatch** dispatch) {
  com::CLSID clsid;
  com::HRESULT hr = activation::ClsidFromProgId(prog_id, &clsid);
  if (com::Failed(hr)) return hr;
  // Asks for IDispatch, so every later call goes through dispatch ids.
  return activation::CreateInstance(clsid, nullptr, com::IID_IDispatch, reinterpret_cast<void**>(dispatch));
}

}  // namespace

std::u16string ToolFolder() { return fs::ExecutableFolder(); }

CallResult FailureOf(com::HRESULT hr) {
  CallResult result{hr, {}};
  // Uses the thread's error information first, and falls back to the code's system text when there
  // is none or its description is empty.
  if (auto info = com::GetErrorInfo()) result.description = com::Narrow(info->description);
  if (result.description.empty()) result.description = com::Narrow(com::SystemMessageText(hr));
  return result;
}

CallResult ExporterClient::Create(const std::u16string& prog_id, std::unique_ptr<ExporterClient>& client) {
  com::IDispatch* dispatch = nullptr;
  com::HRESULT hr = CreateRegistered(prog_id, &dispatch);
  // Only these two codes lead to the libraries beside the tool; any other creation failure is
  // reported as it is.
  if (hr == com::CO_E_CLASSSTRING || hr == com::REGDB_E_CLASSNOTREG) {
    // Not registered: let the libraries installed with the tool register in
    // a registry of this process only, and create from there.
    registry::Registry scratch;
    // Registrations land in scratch only while scope lives, so the retried creation must happen
    // inside this block.
    registry::ScopedActiveRegistry scope(scratch);
    for (const auto& exporter : KnownExporters()) {
      const activation::Module* module = nullptr;
      std::u16string path = fs::Join(ToolFolder(), com::Widen(exporter.library));
      // A library that is missing or fails to load is skipped without a message.
      if (fs::Exists(path) && com::Succeeded(activation::LoadModule(path, &module))) module->register_server();
    }
    // Clears error information left by the registrations, so FailureOf reports only what the retry
    // set.
    com::GetErrorInfo();
    hr = CreateRegistered(prog_id, &dispatch);
  }
  if (com::Failed(hr)) {
    CallResult failure = FailureOf(hr);
    // A program id that is still unknown gets a message saying no such exporter is installed, in
    // place of the system text.
    if (hr == com::CO_E_CLASSSTRING)
      failure.description = Text(Say::kNoExporterInstalled, {com::Narrow(prog_id)});
    return failure;
  }
  // The client takes over the single reference returned by creation.
  client.reset(new ExporterClient(dispatch));
  return {};
}

ExporterClient::~ExporterClient() {
  if (dispatch_) dispatch_->Release();
}

CallResult ExporterClient::Invoke(com::DISPID id, std::uint16_t flags, com::DispParams& params,
                                  com::Variant* result) {
  com::ExcepInfo excep;
  // Clears stale error information before the call, so FailureOf sees only what this call set.
  com::GetErrorInfo();
  com::HRESULT hr = dispatch_->Invoke(id, com::LOCALE_SYSTEM_DEFAULT, flags, params, result, &excep);
  // An exception raised by the exporter carries its own code and text; when its scode is zero,
  // DISP_E_EXCEPTION itself is the code.
  if (hr == com::DISP_E_EXCEPTION) return {excep.scode != 0 ? excep.scode : hr, com::Narrow(excep.description)};
  if (com::Failed(hr)) return FailureOf(hr);
  return {};
}

CallResult ExporterClient::GetPropertiesXml(std::u16string& xml) {
  com::DispParams params;
  com::Variant value;
  CallResult result = Invoke(0, com::DISPATCH_PROPERTYGET, params, &value);
  // A result that is not a string reads as empty XML but still counts as success.
  if (result.ok()) xml = value.type() == com::VT_BSTR ? value.TakeStr() : std::u16string();
  return result;
}

CallResult ExporterClient::PutPropertiesXml(const std::u16string& xml) {
  com::Variant value = com::Variant::Str(xml);
  com::DispParams params;
  params.args = {&value};
  // Property puts pass DISPID_PROPERTYPUT as the named argument, as IDispatch requires.
  params.named_args = {com::DISPID_PROPERTYPUT};
  return Invoke(0, com::DISPATCH_PROPERTYPUT, params, nullptr);
}

// Calls dispatch id 1 directly, as GetPropertiesXml and PutPropertiesXml use id 0, with no lookup
// by name.
CallResult ExporterClient::Export(std::u16string tables_xml) {
  com::Variant tables = com::Variant::Str(std::move(tables_xml));
  com::DispParams params;
  params.args = {&tables};
  com::Variant result;
  return Invoke(1, com::DISPATCH_METHOD, params, &result);
}

CallResult ExporterClient::PutProperty(const std::u16string& name, com::Variant value) {
  com::DISPID id = 0;
  if (com::HRESULT hr = dispatch_->GetIDsOfNames(name, com::LOCALE_SYSTEM_DEFAULT, &id); com::Failed(hr))
    return {hr, Text(Say::kNotAProperty, {com::Narrow(name)})};
  com::DispParams params;
  params.args = {&value};
  params.named_args = {com::DISPID_PROPERTYPUT};
  CallResult result = Invoke(id, com::DISPATCH_PROPERTYPUT, params, nullptr);
  // Keeps the exporter's own description when it gave one.
  if (!result.ok() && result.description.empty()) result.description = Text(Say::kCannotSet, {com::Narrow(name)});
  return result;
}

CallResult ExporterClient::CallMethod(const std::u16string& name, std::vector<com::Variant> args,
                                      com::Variant* result) {
  com::DISPID id = 0;
  if (com::HRESULT hr = dispatch_->GetIDsOfNames(name, com::LOCALE_SYSTEM_DEFAULT, &id); com::Failed(hr))
    return {hr, Text(Say::kNotAMethod, {com::Narrow(name)})};
  com::DispParams params;
  // IDispatch takes arguments last first, so (a, b) is passed as b, a.
  for (auto it = args.rbegin(); it != args.rend(); ++it) params.args.push_back(&*it);
  return Invoke(id, com::DISPATCH_METHOD, params, result);
}

CallResult ExporterClient::WithHost(const std::string& unavailable,
                                    const std::function<com::HRESULT(framework::IExportHost&)>& call) {
  framework::IExportHost* host = nullptr;
  com::HRESULT hr = dispatch_->QueryInterface(framework::IID_IExportHost, reinterpret_cast<void**>(&host));
  // When the object has no IExportHost, the QueryInterface code is reported together with
  // `unavailable`.
  if (com::Failed(hr)) return {hr, unavailable};
  hr = call(*host);
  // The host reference is released right after the call and never kept.
  host->Release();
  // A failure of the method itself is also described by `unavailable` and not by any exporter
  // text.
  return {hr, com::Failed(hr) ? unavailable : ""};
}

CallResult ExporterClient::SetMessageBoxes(ui::MessageBoxService* boxes) {
  return WithHost(Text(Say::kCannotShowMessages),
                  [&](framework::IExportHost& host) { return host.SetMessageBoxes(boxes); });
}

CallResult ExporterClient::CreatePage(framework::pages::PageServices* services,
                                      framework::pages::PropertyPage** page) {
  return WithHost(Text(Say::kNoPropertyPage),
                  [&](framework::IExportHost& host) { return host.CreatePage(services, page); });
}

CallResult ExporterClient::DestroyPage() {
  return WithHost(Text(Say::kNoPropertyPage), [&](framework::IExportHost& host) { return host.DestroyPage(); });
}

CallResult ExporterClient::DescribeSettings(std::u16string& catalogue) {
  return WithHost(Text(Say::kNoSettingsCatalogue),
                  [&](framework::IExportHost& host) { return host.DescribeSettings(&catalogue); });
}

}  // namespace tabulyx::host
