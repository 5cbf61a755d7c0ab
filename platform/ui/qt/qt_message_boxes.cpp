// Win32 box types as QMessageBox.
#include "platform/ui/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/qt/form_widget.h"

namespace tabulyx::ui::qt {

int QtMessageBoxes::Show(const std::u16string& text, const std::u16string& caption, std::uint32_t type) {
  ++shown_;
  QMessageBox box(parent_ ? parent_ : QApplication::activeWindow());
  box.setWindowTitle(ToQString(caption));
  box.setText(ToQString(text));
  switch (type & 0xF0) {
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct Button {
    QMessageBox::StandardButton qt;
    int answer;
  };
  std::vector<Button> buttons;
  switch (type & 0xF) {
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  for (const Button& b : buttons) box.addButton(b.qt);
  box.setDefaultButton(buttons.front().qt);
  if ((type & 0xF) == MB_OKCANCEL) box.setEscapeButton(QMessageBox::Cancel);
  QAbstractButton* help = (type & MB_HELP) ? box.addButton(QMessageBox::Help) : nullptr;
  for (;;) {
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Help shows what help there is (the line under the message) and
    // leaves the question open, as the Win32 box does.
    if (help && clicked == help) continue;
    for (const Button& b : buttons)
      if (clicked == box.button(b.qt)) return b.answer;
    return SafeAnswer(type);
  }
}

}  // namespace tabulyx::ui::qt
