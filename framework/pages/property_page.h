// The property page of an export object: the main settings, bound to the
// store. RefreshPage and ApplyPage of the export object call Refresh and
// Apply; the destination is applied after everything else.
#pragma once
#include <functional>
#include <memory>

#include "framework/pages/dialog.h"
#include "framework/pages/form.h"

namespace tabulyx::framework::pages {

class PropertyPage : public Form {
 public:
  PropertyPage(const PageContext& context, int dialog_id) : Form(context, dialog_id) {}

  // Store to page.
  void Refresh() { RefreshParts(); }
  // Page to store; the page-path message and E_FAIL for a destination that
  // cannot be made absolute.
  com::HRESULT Apply() { return ApplyParts(); }
};

// Makes a dialog over the store; a button part opens it.
using DialogFactory = std::function<std::unique_ptr<Dialog>(const PageContext&)>;

// A button that opens a modal dialog (the page's advanced dialog).
class DialogButtonPart : public FormPart {
 public:
  DialogButtonPart(Form& form, int id, DialogFactory factory);
  void OnAction(Action action, int id) override;

 private:
  int id_;
  DialogFactory factory_;
};

}  // namespace tabulyx::framework::pages
