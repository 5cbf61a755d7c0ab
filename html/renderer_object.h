// The Renderer class: the HTML renderer for hosts that want one table's or
// one page's HTML, as a file or as text, driven through IRenderer.
#pragma once
#include <memory>

#include "framework/messages/dm_format.h"
#include "framework/registration/module_object.h"
#include "html/html_renderer.h"
#include "platform/com/support_error_info.h"
#include "platform/com/typed_dispatch.h"

namespace tabulyx::html {

class CRendererObject final : public com::IDispatch, public com::ISupportErrorInfo, private com::DispatchTarget {
 public:
  // Creates a renderer reporting as `messages` (its class and IRenderer),
  // described by `iface`, with the module's services, and asks it for `iid`.
  static com::HRESULT Create(framework::ComModule& module, const framework::MessageModule& messages,
                             const com::InterfaceInfo& iface, RendererServices services, const com::IID& iid,
                             void** object);

  com::HRESULT QueryInterface(const com::IID& iid, void** object) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  com::HRESULT GetIDsOfNames(const std::u16string& name, com::LCID lcid, com::DISPID* id) override;
  com::HRESULT Invoke(com::DISPID id, com::LCID lcid, std::uint16_t flags, com::DispParams& params,
                      com::Variant* result, com::ExcepInfo* excep) override;
  com::HRESULT InterfaceSupportsErrorInfo(const com::IID& iid) override;

 private:
  CRendererObject(framework::ComModule& module, const framework::MessageModule& messages,
                  const com::InterfaceInfo& iface, RendererServices services);
  ~CRendererObject() override;

  com::HRESULT InvokeMember(const com::MemberInfo& member, std::vector<com::Variant>& args,
                            com::Variant* result) override;
  com::HRESULT Render(std::vector<com::Variant>& args, com::Variant* result);
  // Reports a failure as this class's error information; returns E_FAIL
  // (or the failure's own code when it has no message).
  com::HRESULT Report(const HtmlError& error);

  framework::ModuleLock lock_;
  const framework::MessageModule& messages_;
  const com::InterfaceInfo& interface_;
  HtmlRenderer renderer_;
  com::RefCount refs_;
};

}  // namespace tabulyx::html
