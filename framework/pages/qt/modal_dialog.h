// A dialog model shown as a modal Qt dialog: its caption, its form, closed
// when the model's OK or Cancel closes it; Escape and the window's close
// button are Cancel.
#pragma once
#include <QWidget>

#include "framework/pages/dialog.h"

namespace tabulyx::framework::pages::qt {

// Shows `dialog` over `parent` (null: the active window) until it closes.
void RunModalDialog(Dialog& dialog, QWidget* parent);

// Hands a dialog that is about to show to a test before it runs (null:
// none); tests drive and photograph the dialogs this way.
using DialogShownHook = void (*)(QWidget& window, Dialog& dialog);
void SetDialogShownHook(DialogShownHook hook);

}  // namespace tabulyx::framework::pages::qt
