// The captions of every page and dialog come from the deliverable's
// dialogs table in the user's language: each control that shows a caption
// has one, in Chinese under a Chinese user and without a Han character
// under an English one, the lists included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "deliverables/flatwright/pages/custom_delimiter_dialog.h"
#include "framework/pages/dialog.h"
#include "platform/com/bstr.h"
#include "tests/deliverables/pages/page_fixture.h"

namespace tabulyx::testing {
namespace {

using framework::pages::ControlKind;
using framework::pages::Dialog;
using framework::pages::Form;

struct DeliverablePages {
  std::string deliverable;
  int advanced_button;
  std::u16string chinese_advanced_caption;
};

const DeliverablePages kPages[] = {
    {"Flatwright", 214, u"高级文本导出属性"},
    {"Webwright", 219, u"高级 HTML 导出属性"},
    {"Docwright", 218, u"高级 Word 导出属性"},
    {"Sheetwright", 219, u"高级 Excel 导出属性"},
    {"Slidewright", 218, u"高级 PowerPoint 导出属性"},
};

// Every text the form shows: captions, group frames and list entries.
void ExpectCaptions(const Form& form, const std::string& where, const std::function<void(const std::u16string&,
                                                                                           const std::string&)>& check) {
  for (const auto& control : form.controls()) {
    const std::string what = where + " control " + std::to_string(control.id);
    const bool shows_caption = control.kind == ControlKind::Label || control.kind == ControlKind::CheckBox ||
                               control.kind == ControlKind::Button;
    if (shows_caption) {
      EXPECT_FALSE(control.caption.empty()) << what << " has no caption";
      check(control.caption, what);
    }
    for (const std::u16string& item : control.items) check(item, what + " entry");
  }
  for (const auto& group : form.layout()) check(group.caption, where + " group");
}

class CaptionsTest : public ::testing::TestWithParam<DeliverablePages> {
 protected:
  // The page, the advanced dialog and (Flatwright) the custom delimiter
  // dialog, each checked with `check`, in `language`.
  void CheckEveryForm(const char* language,
                      const std::function<void(const std::u16string&, const std::string&)>& check) {
    ShownPage shown(GetParam().deliverable, language);
    ExpectCaptions(shown.page(), "page", check);
    bool opened = false;
    shown.services().QueueDialog([&](Dialog& dialog) {
      opened = true;
      check(dialog.caption(), "advanced dialog caption");
      ExpectCaptions(dialog, "advanced dialog", check);
      dialog.Press(framework::pages::kIdCancel);
    });
    shown.page().Press(GetParam().advanced_button);
    EXPECT_TRUE(opened);
    if (GetParam().deliverable == "Flatwright") {
      deliverables::CCustomDelimiterDlg custom(shown.page().context());
      check(custom.caption(), "custom delimiter dialog caption");
      ExpectCaptions(custom, "custom delimiter dialog", check);
    }
  }
};

TEST_P(CaptionsTest, AnEnglishUserSeesNoChineseText) {
  CheckEveryForm(kEnglish, [](const std::u16string& text, const std::string& where) {
    EXPECT_FALSE(HasHan(text)) << where << ": " << com::Narrow(text);
  });
}

TEST_P(CaptionsTest, AChineseUserSeesTheChineseCaptions) {
  CheckEveryForm(kChinese, [](const std::u16string&, const std::string&) {});
  ShownPage shown(GetParam().deliverable, kChinese);
  EXPECT_EQ(shown.Control(GetParam().advanced_button).caption, u"高级(&D)...");
  shown.services().QueueDialog([&](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), GetParam().chinese_advanced_caption);
    EXPECT_EQ(dialog.Find(framework::pages::kIdOk)->caption, u"确定");
    dialog.Press(framework::pages::kIdCancel);
  });
  shown.page().Press(GetParam().advanced_button);
}

TEST_P(CaptionsTest, TheLanguageIsTheUsersWhenThePageIsMade) {
  ShownPage english(GetParam().deliverable, kEnglish);
  EXPECT_EQ(english.Control(GetParam().advanced_button).caption, u"A&dvanced...");
  ScopedUserLanguage chinese(kChinese);
  // A page already made keeps its captions; the dialog made now is Chinese.
  EXPECT_EQ(english.Control(GetParam().advanced_button).caption, u"A&dvanced...");
  english.services().QueueDialog([&](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), GetParam().chinese_advanced_caption);
    dialog.Press(framework::pages::kIdCancel);
  });
  english.page().Press(GetParam().advanced_button);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, CaptionsTest, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return info.param.deliverable; });

}  // namespace
}  // namespace tabulyx::testing
