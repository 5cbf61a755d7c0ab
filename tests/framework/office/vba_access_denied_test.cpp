// Denied VBA project access: the application quits, then interactive exports
// tell the user and succeed with error code 1, silent ones fail with the
// instructions.
#include "framework/office/vba_access_denied.h"

#include <gtest/gtest.h>

#include "platform/com/error_info.h"
#include "tests/framework/test_module_fixture.h"

namespace tabulyx::framework {
namespace {

// Minimal export that supplies the properties and message settings; its Render is never reached
// here.
class OfficeTestExport : public CExport {
 public:
  OfficeTestExport() : CExport(testing::TestModuleInfo()) {}

 protected:
  com::HRESULT Render(const com::Variant&, com::Variant*) override { return com::S_OK; }
};

class VbaAccessDeniedTest : public ::testing::Test {
 protected:
  // Scripted boxes record each box shown and answer from a queue, so no real dialog appears.
  void SetUp() override { exporter_.SetMessageBoxes(&boxes_); }

  void Settings(bool interactive, bool show_help) {
    ASSERT_EQ(exporter_.properties().SetBool(u"Interactive", interactive), com::S_OK);
    ASSERT_EQ(exporter_.properties().SetBool(u"ShowHelp", show_help), com::S_OK);
  }

  // error_code_ is passed so the test sees what the report sets, and the quit callback only counts
  // calls.
  com::HRESULT Report(bool office_2007) {
    return ReportVbaAccessDenied(exporter_, kWordVbaAccessMessages, office_2007, error_code_, [this] { ++quits_; });
  }

  OfficeTestExport exporter_;
  ui::ScriptedMessageBoxes boxes_;
  std::int32_t error_code_ = 0;
  int quits_ = 0;
};

// A silent export fails with the instructions as its error description, their text chosen by
// office_2007; the application quits on each call, two in all, while the error code stays 0 and no
// box is shown.
TEST_F(VbaAccessDeniedTest, SilentExportFailsWithTheInstructionsOfTheOfficeGeneration) {
  Settings(false, true);
  for (bool office_2007 : {false, true}) {
    EXPECT_EQ(Report(office_2007), com::E_FAIL);
    auto info = com::GetErrorInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->description,
              office_2007 ? u"VBA disabled: Trust Center" : u"VBA disabled: Tools, Macro, Security");
  }
  EXPECT_EQ(quits_, 2);
  EXPECT_EQ(error_code_, 0);
  EXPECT_TRUE(boxes_.shown().empty());
}

// With help on, one OK box with Help explains the problem; the call succeeds, quits once and sets
// error code 1.
TEST_F(VbaAccessDeniedTest, InteractiveExportWithHelpShowsTheNotice) {
  Settings(true, true);
  EXPECT_EQ(Report(true), com::S_OK);
  EXPECT_EQ(quits_, 1);
  EXPECT_EQ(error_code_, 1);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, u"Needs disabled features\n\npress Help");
  EXPECT_EQ(boxes_.shown()[0].caption, u"Test caption");
  EXPECT_EQ(boxes_.shown()[0].type, ui::MB_OK | ui::MB_ICONEXCLAMATION | ui::MB_HELP);
}

// Without help, an OK/Cancel prompt comes first; OK adds an information box with the instructions
// of the given generation, Cancel shows nothing more. Each case clears the boxes and the error
// code before it runs.
TEST_F(VbaAccessDeniedTest, InteractivePromptShowsTheInstructionsOnlyOnOk) {
  struct Case {
    int answer;
    bool office_2007;
    std::vector<std::u16string> texts;
  };
  const Case cases[] = {
      {ui::IDOK, true, {u"Needs disabled features. OK for instructions", u"VBA disabled: Trust Center"}},
      {ui::IDOK, false, {u"Needs disabled features. OK for instructions", u"VBA disabled: Tools, Macro, Security"}},
      {ui::IDCANCEL, true, {u"Needs disabled features. OK for instructions"}},
  };
  Settings(true, false);
  for (const Case& c : cases) {
    boxes_.Clear();
    // The answer is queued before Report so the prompt consumes it.
    boxes_.QueueAnswer(c.answer);
    error_code_ = 0;
    EXPECT_EQ(Report(c.office_2007), com::S_OK);
    EXPECT_EQ(error_code_, 1);
    ASSERT_EQ(boxes_.shown().size(), c.texts.size());
    EXPECT_EQ(boxes_.shown()[0].type, ui::MB_OKCANCEL | ui::MB_ICONEXCLAMATION);
    for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(boxes_.shown()[i].text, c.texts[i]);
    if (c.texts.size() == 2) {
      EXPECT_EQ(boxes_.shown()[1].type, ui::MB_OK | ui::MB_ICONINFORMATION);
    }
  }
}

}  // namespace
}  // namespace tabulyx::framework
