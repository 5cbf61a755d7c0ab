// CExport: the export object every deliverable is built on. It owns the
// properties store and message reporting, runs the shared part of the
// export flow (settings, destination) and hands over to the deliverable's
// render step.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/export/deliverable_info.h"
#include "framework/properties/export_properties.h"
#include "platform/com/dispatch.h"
#include "platform/com/type_library.h"
#include "platform/com/variant.h"
#include "platform/fs/output_transaction.h"
#include "platform/ui/message_box.h"

namespace tabulyx::framework {

namespace pages {
class PageServices;
}  // namespace pages
class ExportDispatch;

// Outcome of the destination check.
enum class DestinationOutcome { Proceed = 0, Declined = 1 };

class CExport {
 public:
  explicit CExport(const DeliverableInfo& info);
  virtual ~CExport();
  CExport(const CExport&) = delete;
  CExport& operator=(const CExport&) = delete;

  // PropertiesXml get: the whole settings document (after the page's values
  // have been applied when a page is shown).
  com::HRESULT GetPropertiesXml(std::u16string* xml);
  // PropertiesXml put: merges the document, then makes Destination absolute
  // (page-path message and E_FAIL when it cannot be).
  com::HRESULT PutPropertiesXml(const std::u16string& xml);
  // Export: one export of the report. A declined overwrite returns S_OK with
  // no output; every failure leaves COM error information. The files the
  // render writes are put in place only when the whole export succeeded:
  // a failed or interrupted one (a signal, see interrupt/) leaves the disk
  // as it was, and an interrupted one fails with E_ABORT. Reports are
  // large: the text travels as a string variant, whose copies share it, so
  // it is never copied on its way to the renderer.
  com::HRESULT Export(const com::Variant& tables_xml, com::Variant* result);
  com::HRESULT Export(std::u16string tables_xml, com::Variant* result);
  // The other IExport members (the Office callbacks, dispatch ids 2 to 6),
  // their arguments already checked and coerced. The base class has none:
  // E_NOTIMPL with error information.
  virtual com::HRESULT InvokeCallback(const com::MemberInfo& member, std::vector<com::Variant>& args,
                                      com::Variant* result);

  // Shared operations of the flow.
  com::HRESULT NormaliseDestination();
  com::HRESULT ResolveDestination(DestinationOutcome* outcome);
  bool IsInteractive();
  bool IsOverwriteOutput();
  // Shows a message box with the deliverable's caption (and help line and
  // Help button when ShowHelp is on); returns the button pressed.
  int ShowMessage(const std::u16string& text, std::uint32_t box_type);
  // A box of someone else's (a renderer macro's), with its own caption and
  // nothing added.
  int ShowForeignMessage(const std::u16string& text, const std::u16string& caption, std::uint32_t box_type);

  // Formats message `id`, shows it when interactive (exclamation box), and
  // reports it as error information; returns `hr`.
  com::HRESULT Fail(com::HRESULT hr, std::uint32_t id, const Inserts& inserts, bool show_box = true);
  // The same for a failure of the platform that the deliverable has no
  // message for (a registry file that cannot be read): its own text.
  com::HRESULT FailWithText(com::HRESULT hr, const std::u16string& text);
  // The same with the description of a caught failure appended.
  com::HRESULT FailWithError(const CDMComError& failure, std::uint32_t id, const Inserts& inserts,
                             bool show_box = true);

  CExportProperties& properties() { return properties_; }
  const DeliverableInfo& info() const { return info_; }

  // The object's IDispatch, which the Office exporters hand to their
  // renderer macros: its COM face, or for an object made directly in C++ a
  // stand-in face of its own. Not owned by the caller.
  com::IDispatch* Dispatch();
  void SetDispatch(com::IDispatch* dispatch) { dispatch_ = dispatch; }

  // Who answers message boxes for this object; the default shows nothing
  // and answers the safe button. Not owned.
  void SetMessageBoxes(ui::MessageBoxService* boxes) { boxes_ = boxes; }

  // Shows the property page: builds its model over the store, which makes
  // the export interactive and turns launching on, and fills it. `services`
  // (not owned, may be null) answer its file dialogs and dialogs. Null when
  // the deliverable has no page; an existing page is replaced.
  pages::PropertyPage* CreatePage(pages::PageServices* services);
  // The page is no longer shown; the store keeps what it last applied.
  void DestroyPage();
  pages::PropertyPage* page() const { return page_.get(); }

 protected:
  // The deliverable's continuation after the destination was settled:
  // renders the report, a string variant.
  virtual com::HRESULT Render(const com::Variant& tables_xml, com::Variant* result) = 0;

  // Called at the start of every Export, after the page's values were applied.
  virtual void BeginExport() {}

  // The deliverable's checks of its settings that come before the
  // destination is resolved (a user is not asked to replace a file for an
  // export that cannot run); a failure ends the export.
  virtual com::HRESULT CheckBeforeDestination() { return com::S_OK; }

  // The deliverable's own checks after every put of the settings (the
  // destination is already absolute); a failure is the put's result.
  virtual com::HRESULT ValidateSettings() { return com::S_OK; }

  // Page hooks: page to store, store to page.
  bool PageShown() const { return page_ != nullptr; }
  com::HRESULT ApplyPage();
  void RefreshPage();

 private:
  com::HRESULT ResolveNamedDestination(const std::u16string& destination, DestinationOutcome* outcome);
  com::HRESULT ResolveTemporaryDestination(DestinationOutcome* outcome);
  // The export from the settings to the render, its files staged.
  com::HRESULT RunExport(const com::Variant& tables_xml, com::Variant* result);
  // An export stopped by a signal: error information saying so.
  com::HRESULT Interrupted();
  // The render's files put in place; a failure is the export's.
  com::HRESULT Publish(fs::OutputTransaction& outputs);

  const DeliverableInfo& info_;
  CExportProperties properties_;
  ui::MessageBoxService* boxes_ = nullptr;
  com::IDispatch* dispatch_ = nullptr;
  std::unique_ptr<ExportDispatch> own_dispatch_;  // made when there is no COM face
  std::unique_ptr<pages::PropertyPage> page_;
};

}  // namespace tabulyx::framework
