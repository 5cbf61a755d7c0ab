// Flatwright's delimiter pickers and the custom delimiter dialog.
#include <gtest/gtest.h>

#include "deliverables/flatwright/pages/custom_delimiter_dialog.h"
#include "platform/com/bstr.h"
#include "tests/deliverables/pages/page_fixture.h"

namespace tabulyx::testing {
namespace {

using deliverables::CCustomDelimiterDlg;
using framework::pages::Dialog;
using framework::pages::kIdCancel;
using framework::pages::kIdOk;

// Control ids: the advanced button on the Flatwright page, and the field and table delimiter drop
// lists in its advanced dialog.
constexpr int kAdvanced = 214, kField = 201, kTable = 202;
// Caption of the last entry of each delimiter list; choosing it opens the custom delimiter dialog
// instead of naming a delimiter.
const std::u16string kCustom = u"<自定义...>";

// Position of `caption` among the entries of `combo`, or -1 when no entry matches exactly; `combo`
// must exist, since Find's result is used unchecked.
int IndexOf(const Dialog& dialog, int combo, const std::u16string& caption) {
  const auto& items = dialog.Find(combo)->items;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == caption) return static_cast<int>(i);
  return -1;
}

class DelimiterPickersTest : public ::testing::Test {
 protected:
  // Runs `script` in the advanced dialog, then presses `button`.
  void InDialog(const std::function<void(Dialog&)>& script, int button = kIdOk) {
    // Queued before the button is pressed; opening the dialog runs it while `script` and `button`
    // are still alive for the by-reference capture.
    shown_.services().QueueDialog([&](Dialog& dialog) {
      script(dialog);
      dialog.Press(button);
    });
    shown_.page().Press(kAdvanced);
  }
  // Chooses `caption` in `combo`.
  static void Pick(Dialog& dialog, int combo, const std::u16string& caption) {
    int index = IndexOf(dialog, combo, caption);
    // A failed ASSERT here ends only Pick, not the test, so the script goes on after an unknown
    // caption is reported.
    ASSERT_GE(index, 0) << com::Narrow(caption);
    dialog.Choose(combo, index);
  }
  ShownPage shown_{"Flatwright", kChinese};
};

TEST_F(DelimiterPickersTest, DefaultsShowTabAndFormFeedAndEachListLeavesOutTheOthersChoice) {
  InDialog([](Dialog& dialog) {
    EXPECT_EQ(ShownIn(dialog, kField), u"制表符");
    EXPECT_EQ(ShownIn(dialog, kTable), u"换页符");
    EXPECT_EQ(dialog.Find(kField)->items,
              (std::vector<std::u16string>{u"制表符", u"逗号", u"冒号", u"分号", kCustom}));
    EXPECT_EQ(dialog.Find(kTable)->items,
              (std::vector<std::u16string>{u"逗号", u"冒号", u"换页符", u"分号", kCustom}));
  }, kIdCancel);
}

// Picking comma for fields removes it from the table list and lets tab back in there; OK then
// stores the codes, 44 and 59.
TEST_F(DelimiterPickersTest, ChoosingOneDelimiterTakesItOutOfTheOtherList) {
  InDialog([](Dialog& dialog) {
    Pick(dialog, kField, u"逗号");
    EXPECT_EQ(IndexOf(dialog, kTable, u"逗号"), -1);
    EXPECT_GE(IndexOf(dialog, kTable, u"制表符"), 0);
    Pick(dialog, kTable, u"分号");
    EXPECT_EQ(IndexOf(dialog, kField, u"分号"), -1);
    EXPECT_EQ(ShownIn(dialog, kField), u"逗号");
    EXPECT_EQ(ShownIn(dialog, kTable), u"分号");
  });
  EXPECT_EQ(shown_.Setting(u"FieldDelimiter"), u"44");
  EXPECT_EQ(shown_.Setting(u"TableDelimiter"), u"59");
}

// Code 124 has no named entry, so the field picker shows the custom entry; the table list keeps
// its five entries and gains tab: six.
TEST_F(DelimiterPickersTest, ACodeWithoutANameShowsTheCustomEntryInOneListOnly) {
  ASSERT_EQ(shown_.Put({{u"FieldDelimiter", u"124"}}), com::S_OK);
  InDialog([](Dialog& dialog) {
    EXPECT_EQ(ShownIn(dialog, kField), kCustom);
    // The table list keeps every named entry and its own custom entry.
    EXPECT_EQ(dialog.Find(kTable)->items.size(), 6u);
  }, kIdCancel);
}

TEST_F(DelimiterPickersTest, TheCustomEntryStoresTheCharacterTypedInTheCustomDialog) {
  InDialog([&](Dialog& dialog) {
    // Queued before Pick, because choosing the custom entry is what opens this nested dialog.
    shown_.services().QueueDialog([](Dialog& custom) {
      EXPECT_EQ(custom.caption(), u"自定义分隔符");
      EXPECT_EQ(custom.TakeFocusRequest(), CCustomDelimiterDlg::kCharacterBox);
      custom.Type(CCustomDelimiterDlg::kCharacterBox, u";");
      // The typed ";" gives code 003B, which is 59 in decimal, the value stored below.
      EXPECT_EQ(custom.Find(CCustomDelimiterDlg::kHexadecimalBox)->text, u"003B");
      custom.Press(kIdOk);
    });
    Pick(dialog, kField, kCustom);
    // ";" has a name: the picker shows it and the table list leaves it out.
    EXPECT_EQ(ShownIn(dialog, kField), u"分号");
    EXPECT_EQ(IndexOf(dialog, kTable, u"分号"), -1);
  });
  EXPECT_EQ(shown_.Setting(u"FieldDelimiter"), u"59");
}

// Cancel leaves the table picker on its default entry and the stored code at 12, even though "|"
// was typed.
TEST_F(DelimiterPickersTest, CancellingTheCustomDialogKeepsTheDelimiterTheUserHad) {
  InDialog([&](Dialog& dialog) {
    shown_.services().QueueDialog([](Dialog& custom) {
      custom.Type(CCustomDelimiterDlg::kCharacterBox, u"|");
      custom.Press(kIdCancel);
    });
    Pick(dialog, kTable, kCustom);
    EXPECT_EQ(ShownIn(dialog, kTable), u"换页符");
  });
  EXPECT_EQ(shown_.Setting(u"TableDelimiter"), u"12");
}

// The custom dialog on its own.
class CustomDelimiterDialogTest : public ::testing::Test {
 protected:
  // Open puts the dialog in the Open state; the OK test relies on the result staying Open after a
  // refused press.
  CustomDelimiterDialogTest() : dialog_(framework::pages::PageContext{*exporter_, nullptr}) { dialog_.Open(); }

  std::u16string Character() { return dialog_.Find(CCustomDelimiterDlg::kCharacterBox)->text; }
  std::u16string Hexadecimal() { return dialog_.Find(CCustomDelimiterDlg::kHexadecimalBox)->text; }
  bool OkEnabled() { return dialog_.Find(kIdOk)->enabled; }

  std::unique_ptr<framework::CExport> exporter_ = Exporter("Flatwright").create();  // before the dialog on it
  CCustomDelimiterDlg dialog_;
};

// The character's byte is read as signed and sign-extended: é gives FFE9, which is byte 0xE9, or
// -23; FF80 is -128; A stays 0041, which is 65.
TEST_F(CustomDelimiterDialogTest, TheCharacterBoxShowsTheSignExtendedCodeInHexadecimal) {
  struct Case {
    std::u16string character, hexadecimal;
    std::int32_t delimiter;
  };
  for (const Case& c : {Case{u"A", u"0041", 65}, Case{u"é", u"FFE9", -23}, Case{u"€", u"FF80", -128}}) {
    dialog_.Type(CCustomDelimiterDlg::kCharacterBox, c.character);
    EXPECT_EQ(Hexadecimal(), c.hexadecimal);
  }
  dialog_.Type(CCustomDelimiterDlg::kCharacterBox, u"é");
  dialog_.Press(kIdOk);
  EXPECT_EQ(dialog_.Delimiter(), -23);
}

// Only the low byte picks the character: 0141 shows A. Lowercase digits are shown in uppercase,
// and the last case leaves 65.
TEST_F(CustomDelimiterDialogTest, FourHexadecimalDigitsShowTheCharacterOfTheLowByte) {
  struct Case {
    std::u16string typed, shown, character;
  };
  for (const Case& c : {Case{u"007C", u"007C", u"|"}, Case{u"003b", u"003B", u";"}, Case{u"FFE9", u"FFE9", u"é"},
                        Case{u"0141", u"0141", u"A"}}) {
    dialog_.Type(CCustomDelimiterDlg::kHexadecimalBox, c.typed);
    EXPECT_EQ(Hexadecimal(), c.shown);
    EXPECT_EQ(Character(), c.character) << com::Narrow(c.typed);
  }
  dialog_.Press(kIdOk);
  EXPECT_EQ(dialog_.Delimiter(), 65);  // only the low byte counts
}

// OK stays disabled until the boxes name a character with a nonzero low byte; a character outside
// the code page clears the hexadecimal box.
TEST_F(CustomDelimiterDialogTest, OkNeedsADelimiterCharacter) {
  EXPECT_FALSE(OkEnabled());  // empty at start: code 0000
  dialog_.Type(CCustomDelimiterDlg::kCharacterBox, u"中");  // not in the code page
  EXPECT_FALSE(OkEnabled());
  EXPECT_EQ(Hexadecimal(), u"");
  dialog_.Type(CCustomDelimiterDlg::kHexadecimalBox, u"00G1");
  EXPECT_FALSE(OkEnabled());
  dialog_.Type(CCustomDelimiterDlg::kHexadecimalBox, u"0100");  // low byte 0
  EXPECT_FALSE(OkEnabled());
  // Pressing the disabled OK does not close the dialog, so the result stays Open.
  dialog_.Press(kIdOk);
  EXPECT_EQ(dialog_.result(), framework::pages::DialogResult::Open);
  dialog_.Type(CCustomDelimiterDlg::kCharacterBox, u"#");
  EXPECT_TRUE(OkEnabled());
  EXPECT_EQ(Hexadecimal(), u"0023");
  // The boxes hold at most one and four characters.
  dialog_.Type(CCustomDelimiterDlg::kCharacterBox, u"ab");
  EXPECT_EQ(Character(), u"a");
  // Cancel drops the valid "a" just entered, so Delimiter is empty.
  dialog_.Press(kIdCancel);
  EXPECT_EQ(dialog_.Delimiter(), std::nullopt);
}

}  // namespace
}  // namespace tabulyx::testing
