// The Qt front end under test: one QApplication on the offscreen platform
// for the whole program, dialogs driven by queued scripts as they open, and
// screenshots written to $TABULYX_SCREENSHOTS (else ./page-screenshots).
#pragma once
#include <functional>
#include <string>

#include <QWidget>

#include "framework/pages/dialog.h"

namespace tabulyx::testing {

using QtDialogScript = std::function<void(QWidget& window, framework::pages::Dialog& dialog)>;

// The next modal dialog that opens runs `script` (which closes it).
void QueueQtDialog(QtDialogScript script);
// Dialog scripts still waiting (a test that queued more than opened failed).
size_t PendingQtDialogs();

// Runs `action` once the next modal message box or file dialog is showing.
void WhenModalShows(std::function<void(QWidget& modal)> action);

// Saves a picture of `widget` as NAME.png in the screenshot folder.
void SaveScreenshot(QWidget& widget, const std::string& name);

// Problems a reader would see: texts cut short by their widget, widgets
// standing outside their window. Empty when the window looks right.
std::string LayoutProblems(QWidget& window);

}  // namespace tabulyx::testing
