// Win32 box types as QMessageBox.
#include "platform/ui/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/qt/qt_text.h"
#include "platform/ui/ui_texts.h"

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
  // The buttons speak the user's language, as a Windows box does.
  struct Button {
    QMessageBox::StandardButton qt;
    UiText text;
    int answer;
  };
  std::vector<Button> buttons;
  switch (type & 0xF) {
    case MB_YESNO: buttons = {{QMessageBox::Yes, UiText::kYes, IDYES}, {QMessageBox::No, UiText::kNo, IDNO}}; break;
    case MB_OKCANCEL:
      buttons = {{QMessageBox::Ok, UiText::kOk, IDOK}, {QMessageBox::Cancel, UiText::kCancel, IDCANCEL}};
      break;
    default: buttons = {{QMessageBox::Ok, UiText::kOk, IDOK}}; break;
  }
  for (const Button& b : buttons) box.addButton(b.qt)->setText(ToQString(Text(b.text)));
  box.setDefaultButton(buttons.front().qt);
  if ((type & 0xF) == MB_OKCANCEL) box.setEscapeButton(QMessageBox::Cancel);
  QAbstractButton* help = nullptr;
  if (type & MB_HELP) {
    help = box.addButton(QMessageBox::Help);
    help->setText(ToQString(Text(UiText::kHelp)));
  }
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
