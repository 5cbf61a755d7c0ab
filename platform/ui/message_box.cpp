// Scripted and console message boxes.
#include "platform/ui/message_box.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/com/bstr.h"

namespace tabulyx::ui {

int SafeAnswer(std::uint32_t type) {
  switch (type & 0xF) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

int ScriptedMessageBoxes::Show(const std::u16string& text, const std::u16string& caption, std::uint32_t type) {
  shown_.push_back({text, caption, type});
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

int ConsoleMessageBoxes::Show(const std::u16string& text, const std::u16string& caption, std::uint32_t type) {
  std::string message = "[" + com::Narrow(caption) + "] " + com::Narrow(text);
  FILE* tty = std::fopen("/dev/tty", "r+");
  if (!tty) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return SafeAnswer(type);
  }
  const unsigned buttons = type & 0xF;
  int answer = IDOK;
  for (;;) {
    std::fprintf(tty, "%s\n", message.c_str());
    if (buttons == MB_YESNO) std::fprintf(tty, "[y]es / [n]o: ");
    else if (buttons == MB_OKCANCEL) std::fprintf(tty, "[o]k / [c]ancel: ");
    else std::fprintf(tty, "Press Enter to continue: ");
    std::fflush(tty);
    char line[64];
    if (!std::fgets(line, sizeof line, tty)) {
      answer = SafeAnswer(type);
      break;
    }
    char c = line[0] | 0x20;
    if (buttons == MB_YESNO) {
      if (c == 'y') { answer = IDYES; break; }
      if (c == 'n') { answer = IDNO; break; }
      continue;
    }
    if (buttons == MB_OKCANCEL) {
      if (c == 'c') { answer = IDCANCEL; break; }
      answer = IDOK;
      break;
    }
    answer = IDOK;
    break;
  }
  std::fclose(tty);
  return answer;
}

}  // namespace tabulyx::ui
