// Tests of the message box back ends and of progress reporting.
#include "platform/ui/message_box.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ui/progress.h"
#include "tests/support/user_language.h"

namespace tabulyx::ui {
namespace {

TEST(SafeAnswer, TheButtonThatChangesNothing) {
  struct Case {
    std::uint32_t type;
    int expected;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONEXCLAMATION | MB_HELP, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL},
      {MB_YESNO, IDNO},
      {MB_YESNO | MB_ICONQUESTION | MB_HELP, IDNO},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeAnswer(c.type), c.expected) << std::hex << c.type;
}

TEST(ScriptedMessageBoxes, AnswersFromTheQueueThenDefaults) {
  ScriptedMessageBoxes boxes;
  boxes.QueueAnswer(IDNO);
  boxes.QueueAnswer(IDCANCEL);
  EXPECT_EQ(boxes.Show(u"Replace it?", u"Export", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(boxes.Show(u"Go on?", u"Export", MB_OKCANCEL), IDCANCEL);
  // Queue empty: the default button of each box.
  EXPECT_EQ(boxes.Show(u"Replace it?", u"Export", MB_YESNO | MB_ICONQUESTION | MB_HELP), IDYES);
  EXPECT_EQ(boxes.Show(u"Go on?", u"Export", MB_OKCANCEL), IDOK);
  EXPECT_EQ(boxes.Show(u"Failed", u"Export", MB_OK | MB_ICONEXCLAMATION), IDOK);

  const auto& shown = boxes.shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].text, u"Replace it?");
  EXPECT_EQ(shown[0].caption, u"Export");
  EXPECT_EQ(shown[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(shown[4].type, MB_OK | MB_ICONEXCLAMATION);

  boxes.QueueAnswer(IDNO);
  boxes.Clear();
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(boxes.Show(u"q", u"c", MB_YESNO), IDYES);  // the cleared answer is gone too
}

// A question asked on a terminal of its own: what the terminal showed up
// to the question's end (": "), and the answer taken after `typed`.
struct Asked {
  std::string shown;
  int answer = -1;
};

Asked AskOnATerminal(std::uint32_t type, const char* typed) {
  Asked asked;
  int terminal = -1;
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) return asked;
  if (child == 0) ::_exit(ConsoleMessageBoxes().Show(u"Replace?", u"Tabulyx", type));
  char buffer[256];
  pollfd wait{terminal, POLLIN, 0};
  while (asked.shown.find(": ") == std::string::npos && ::poll(&wait, 1, 10000) > 0) {
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n <= 0) break;
    asked.shown.append(buffer, static_cast<size_t>(n));
  }
  (void)!::write(terminal, typed, std::char_traits<char>::length(typed));
  // The child's end of the terminal closes when it exits; drain it meanwhile.
  while (::poll(&wait, 1, 10000) > 0 && ::read(terminal, buffer, sizeof buffer) > 0) {
  }
  ::close(terminal);
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) asked.answer = WEXITSTATUS(status);
  return asked;
}

// A terminal user is asked in the user's language and answers with the
// letters the question names.
TEST(ConsoleMessageBoxes, TheQuestionNamesItsKeysInTheUsersLanguage) {
  const struct {
    const char* language;
    std::uint32_t type;
    const char* typed;
    const char* question;
    int answer;
  } cases[] = {
      {testing::kEnglish, MB_YESNO, "n\n", "[y]es / [n]o: ", IDNO},
      {testing::kEnglish, MB_YESNO, "Y\n", "[y]es / [n]o: ", IDYES},
      {testing::kChinese, MB_YESNO, "n\n", "[\xE6\x98\xAF(Y)] / [\xE5\x90\xA6(N)]: ", IDNO},
      {testing::kChinese, MB_YESNO, "y\n", "[\xE6\x98\xAF(Y)] / [\xE5\x90\xA6(N)]: ", IDYES},
      {testing::kChinese, MB_OKCANCEL, "c\n", "(C)]: ", IDCANCEL},
      {testing::kEnglish, MB_OK, "\n", "Press Enter to continue: ", IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " typing " + c.typed);
    testing::ScopedUserLanguage language(c.language);
    const Asked asked = AskOnATerminal(c.type, c.typed);
    EXPECT_NE(asked.shown.find("[Tabulyx] Replace?"), std::string::npos) << asked.shown;
    EXPECT_NE(asked.shown.find(c.question), std::string::npos) << asked.shown;
    EXPECT_EQ(asked.answer, c.answer);
  }
}

TEST(ConsoleMessageBoxes, WithoutATerminalItNeverWaits) {
  // A child in a session of its own has no controlling terminal, as a
  // silent export run by a service or CI has none.
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setsid();
    ::dup2(out[1], 2);
    ::close(out[0]);
    int answer = ConsoleMessageBoxes().Show(u"\u6587\u4EF6 exists. Replace?", u"Tabulyx", MB_YESNO | MB_ICONQUESTION);
    ::_exit(answer);
  }
  ::close(out[1]);
  std::string printed;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), IDNO);
  EXPECT_EQ(printed, "[Tabulyx] \xE6\x96\x87\xE4\xBB\xB6 exists. Replace?\n");
}

TEST(Progress, ReachesTheSinkOfTheReportingThreadOnly) {
  std::vector<std::string> seen;
  ReportProgress(u"before any sink", 0, 1);  // nobody listens: nothing happens
  SetProgressSink([&](const std::u16string& what, std::size_t done, std::size_t total) {
    seen.push_back(std::to_string(what.size()) + ":" + std::to_string(done) + "/" + std::to_string(total));
  });
  ReportProgress(u"Tables", 1, 3);
  std::thread other([] { ReportProgress(u"elsewhere", 2, 3); });
  other.join();
  ReportProgress(u"Tables", 3, 3);
  SetProgressSink({});
  ReportProgress(u"after removal", 3, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"6:1/3", "6:3/3"}));
}

}  // namespace
}  // namespace tabulyx::ui
