// Message boxes as Qt shows them: the Win32 box types (buttons, icon, Help
// button) mapped to QMessageBox, the answer mapped back.
#pragma once
#include <QWidget>

#include "platform/ui/message_box.h"

namespace tabulyx::ui::qt {

class QtMessageBoxes : public MessageBoxService {
 public:
  // Boxes are owned by `parent` (null: the active window).
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}

  // Shows a modal box; Help (MB_HELP) does not close it. Counts the boxes.
  int Show(const std::u16string& text, const std::u16string& caption, std::uint32_t type) override;
  int shown() const { return shown_; }

 private:
  QWidget* parent_;
  int shown_ = 0;
};

}  // namespace tabulyx::ui::qt
