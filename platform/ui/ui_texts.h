// The texts the message boxes show of their own: the buttons' captions and
// the console's questions, in the user's language (platform/language).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::ui {

enum class UiText : std::uint32_t {
  kOk = 1,  // the buttons, under the answers they give
  kCancel = 2,
  kYes = 6,
  kNo = 7,
  kHelp = 9,
  kYesNoQuestion = 101,  // the console: "[y]es / [n]o: "
  kOkCancelQuestion = 102,
  kPressEnter = 103,
};

std::u16string Text(UiText which);

// The keys a console question takes, in the order of its answers: in each
// bracketed part the last Latin letter, in lower case ("[y]es" and
// "[是(Y)]" both take 'y').
std::vector<char> AnswerKeys(std::u16string_view question);

}  // namespace tabulyx::ui
