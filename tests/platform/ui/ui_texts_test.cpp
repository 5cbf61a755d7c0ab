// The message boxes' own texts: in the user's language, the same in
// Chinese and English but for the words, and the keys the console's
// questions take.
#include "platform/ui/ui_texts.h"

#include <gtest/gtest.h>

#include "tests/support/text_shape.h"
#include "tests/support/user_language.h"

namespace tabulyx::ui {
namespace {

TEST(UiTextsTest, ButtonsAndQuestionsSpeakTheUsersLanguage) {
  {
    testing::ScopedUserLanguage chinese(testing::kChinese);
    EXPECT_EQ(Text(UiText::kYes), u"是(&Y)");
    EXPECT_EQ(Text(UiText::kOk), u"确定");
    EXPECT_EQ(Text(UiText::kYesNoQuestion), u"[是(Y)] / [否(N)]: ");
  }
  testing::ScopedUserLanguage english(testing::kEnglish);
  EXPECT_EQ(Text(UiText::kYes), u"&Yes");
  EXPECT_EQ(Text(UiText::kYesNoQuestion), u"[y]es / [n]o: ");
  EXPECT_EQ(Text(UiText::kHelp), u"Help");
  testing::ExpectSameTextsInEveryLanguage("ui", res::TextTable::kStrings);
}

TEST(UiTextsTest, AQuestionTakesTheLettersInItsBrackets) {
  EXPECT_EQ(AnswerKeys(u"[y]es / [n]o: "), (std::vector<char>{'y', 'n'}));
  EXPECT_EQ(AnswerKeys(u"[是(Y)] / [否(N)]: "), (std::vector<char>{'y', 'n'}));
  EXPECT_EQ(AnswerKeys(u"[确定(O)] / [取消(C)]: "), (std::vector<char>{'o', 'c'}));
  EXPECT_EQ(AnswerKeys(u"[j]a / [n]ein: "), (std::vector<char>{'j', 'n'}));
  EXPECT_EQ(AnswerKeys(u"Press Enter to continue: "), std::vector<char>{});
}

}  // namespace
}  // namespace tabulyx::ui
