// Scripted and console message boxes.
#include "platform/ui/message_box.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/ui/ui_texts.h"

namespace tabulyx::ui {

// The low nibble selects the buttons. For example, MB_YESNO | MB_ICONQUESTION (0x24) gives 4,
// which answers IDNO; an OK/Cancel box answers IDCANCEL and anything else answers IDOK.
int SafeAnswer(std::uint32_t type) {
  switch (type & 0xF) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

// Every box is recorded before it is answered. Queued answers are taken in FIFO order and are not
// checked against the box's buttons.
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
  // Opens the controlling terminal for both writing the question and reading the reply,
  // independent of redirected standard streams.
  FILE* tty = std::fopen("/dev/tty", "r+");
  if (!tty) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return SafeAnswer(type);
  }
  // The question names the keys to type, in the user's language.
  const unsigned buttons = type & 0xF;
  const UiText question = buttons == MB_YESNO      ? UiText::kYesNoQuestion
                          : buttons == MB_OKCANCEL ? UiText::kOkCancelQuestion
                                                   : UiText::kPressEnter;
  const std::u16string asked = Text(question);
  std::vector<char> keys = AnswerKeys(asked);
  // Falls back to y/n or o/c when the localised question yields fewer than two keys. Index 0 is
  // the affirmative key and index 1 the negative one.
  if (keys.size() < 2) keys = buttons == MB_YESNO ? std::vector<char>{'y', 'n'} : std::vector<char>{'o', 'c'};
  int answer = IDOK;
  for (;;) {
    std::fprintf(tty, "%s\n%s", message.c_str(), com::Narrow(asked).c_str());
    std::fflush(tty);
    char line[64];
    // End of input or a read error gives the safe answer instead of blocking.
    if (!std::fgets(line, sizeof line, tty)) {
      answer = SafeAnswer(type);
      break;
    }
    // OR-ing 0x20 folds ASCII capitals to lowercase, so "Y" matches 'y'. Keys are compared in
    // lowercase.
    const char c = static_cast<char>(line[0] | 0x20);
    if (buttons == MB_YESNO) {
      if (c == keys[0]) { answer = IDYES; break; }
      if (c == keys[1]) { answer = IDNO; break; }
      // A Yes/No box asks again until a reply starts with one of the two keys.
      continue;
    }
    // For OK/Cancel only the second key cancels; any other reply, including an empty line, means
    // OK. A plain OK box accepts any line.
    if (buttons == MB_OKCANCEL && c == keys[1]) {
      answer = IDCANCEL;
      break;
    }
    answer = IDOK;
    break;
  }
  std::fclose(tty);
  return answer;
}

}  // namespace tabulyx::ui
