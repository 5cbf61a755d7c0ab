// Message boxes behind one interface, with the Win32 box types and answers.
// Back ends: scripted (tests answer), console (a terminal user answers) and,
// when a property page is shown, the widget toolkit.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tabulyx::ui {

// Box types (MB_*): buttons in the low nibble, icon in the next.
constexpr std::uint32_t MB_OK = 0x0;
constexpr std::uint32_t MB_OKCANCEL = 0x1;
constexpr std::uint32_t MB_YESNO = 0x4;
constexpr std::uint32_t MB_ICONQUESTION = 0x20;
constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr std::uint32_t MB_ICONINFORMATION = 0x40;
constexpr std::uint32_t MB_HELP = 0x4000;

// Buttons pressed.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows a modal box and returns the button pressed.
  virtual int Show(const std::u16string& text, const std::u16string& caption, std::uint32_t type) = 0;
};

// Records every box and answers from a queue; an empty queue answers the
// box's default button (OK, or Yes for a Yes/No box).
class ScriptedMessageBoxes : public MessageBoxService {
 public:
  struct Shown {
    std::u16string text;
    std::u16string caption;
    std::uint32_t type;
  };
  int Show(const std::u16string& text, const std::u16string& caption, std::uint32_t type) override;
  void QueueAnswer(int button) { answers_.push_back(button); }
  const std::vector<Shown>& shown() const { return shown_; }
  void Clear() { shown_.clear(); answers_.clear(); }

 private:
  std::deque<int> answers_;
  std::vector<Shown> shown_;
};

// Shows boxes on the controlling terminal and reads the answer from it.
// Without a terminal it prints the text to standard error and answers the
// safe button (OK; No for a question), so nothing ever blocks.
class ConsoleMessageBoxes : public MessageBoxService {
 public:
  int Show(const std::u16string& text, const std::u16string& caption, std::uint32_t type) override;
};

// The default button for a box type when nobody can answer.
int SafeAnswer(std::uint32_t type);

}  // namespace tabulyx::ui
