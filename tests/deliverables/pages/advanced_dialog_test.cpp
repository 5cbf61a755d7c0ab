// The advanced dialogs of the five deliverables: every control bound to the
// property the dialog tables name, with the values each list stores, the
// chart structures read from booleans or names in any case, and OK storing
// while Cancel does not.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "tests/deliverables/pages/page_fixture.h"

namespace tabulyx::testing {
namespace {

using framework::pages::Dialog;
using framework::pages::kIdOk;

// Binds a check box id to a boolean property; with inverted set, the box shows checked when the
// property is 0, as with HideBaseElements.
struct CheckBinding {
  int id;
  std::u16string property;
  bool inverted = false;
};

// Which set of stored values a combo box writes; StoredValues returns them in entry order.
enum class List { Labels, Series, Structure, CellItem, Printing };
struct ComboBinding {
  int id;
  std::u16string property;
  List list;
};

// One deliverable's advanced dialog: the page button that opens it, and its check boxes and combo
// boxes.
struct DialogCase {
  std::string deliverable;
  int advanced_button;
  std::vector<CheckBinding> checks;  // in an order in which each can be toggled
  std::vector<ComboBinding> combos;
};
// Test names and failures name the deliverable.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.deliverable; }

// Element i is the value stored when entry i is chosen; Labels and Series store true (-1) first
// and false (0) second.
std::vector<std::u16string> StoredValues(List list) {
  switch (list) {
    case List::Labels:
    case List::Series: return {u"-1", u"0"};
    case List::Structure: return {u"No chart", u"Per element", u"Per variable", u"Per table"};
    case List::Printing: return {u"Repeat Axes", u"Fit to page", u"None"};
    case List::CellItem:
      return {u"Count", u"ColPercent", u"RowPercent", u"TotalPercent", u"Mean", u"Sum",
              u"Minimum", u"Maximum", u"UnweightedCounts", u"CumColPercent", u"CumRowPercent", u"Range",
              u"Mode", u"Median", u"Percentile", u"StdDev", u"StdErr", u"Variance"};
  }
  // Reached only for a value outside the enum.
  return {};
}

// The charting deliverables bind the same four properties and differ only in control ids;
// Webwright, for example, passes 225, 241, 239 and 246.
std::vector<ComboBinding> ChartCombos(int series, int category, int special, int based_on) {
  return {{series, u"ChartRowsAsSeries", List::Series},
          {category, u"ChartCategoryElements", List::Structure},
          {special, u"ChartSpecialElements", List::Structure},
          {based_on, u"ChartCellItem", List::CellItem}};
}

// a is taken by value, so the caller's vector is copied and extended, which allows nesting such as
// Sheetwright's With(With(...), ...).
std::vector<ComboBinding> With(std::vector<ComboBinding> a, const std::vector<ComboBinding>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<ComboBinding> LabelCombos(int variables, int categories) {
  return {{variables, u"UseVariableLabels", List::Labels}, {categories, u"UseElementLabels", List::Labels}};
}

// Ids are per deliverable: 213 is DisplayAnnotations in Webwright and Docwright but DisplayHeaders
// in Slidewright, and 219 is Webwright's advanced button but a check box in Docwright.
const DialogCase kDialogs[] = {
    {"Flatwright", 214, {{206, u"DisplayAnnotations"}}, LabelCombos(203, 208)},
    {"Webwright",
     219,
     {{215, u"DisplayTitle"}, {212, u"DisplayLogo"}, {213, u"DisplayAnnotations"}, {222, u"UseStyles"},
      {224, u"HorizontalSideAxis"}, {226, u"DisplaySeriesBase"}, {227, u"DisplayLastCategoryBase"},
      {228, u"FormatPercentageAxes"}, {221, u"EmbedCss"}, {223, u"UseFormattedLabels"}, {211, u"PrintingPageBreak"}},
     With(LabelCombos(207, 216), ChartCombos(225, 241, 239, 246))},
    {"Docwright",
     218,
     {{219, u"CreateTableOfContents"}, {220, u"DisplayBorders"}, {213, u"DisplayAnnotations"}, {221, u"UseStyles"},
      {225, u"DisplaySeriesBase"}, {231, u"DisplayLastCategoryBase"}, {226, u"ChartColPropResults"},
      {227, u"FormatPercentageAxes"}, {217, u"RepeatTopAxis"}, {210, u"PrintingPageBreak"}},
     With(LabelCombos(206, 214), ChartCombos(223, 229, 239, 246))},
    {"Sheetwright",
     219,
     // 221 before 214: unchecking headers and footers disables their formatting.
     {{213, u"DisplayBorders"}, {221, u"UseFormattedAnnotations"}, {214, u"DisplayAnnotations"},
      {222, u"HideBaseElements", true}, {224, u"DisplaySeriesBase"}, {226, u"DisplayLastCategoryBase"},
      {225, u"ChartColPropResults"}, {228, u"FormatPercentageAxes"}, {248, u"AutoFitColumnWidths"},
      {212, u"UseExcelStyles"}, {220, u"MergeColPropResults"}, {211, u"SplitCells"}, {210, u"WrapLabelText"}},
     With(With(LabelCombos(208, 216), ChartCombos(223, 241, 235, 246)), {{206, u"PrintingOption", List::Printing}})},
    {"Slidewright",
     218,
     {{219, u"DisplayTitleSlide"}, {213, u"DisplayHeaders"}, {212, u"DisplayFooters"}, {211, u"DisplaySeriesBase"},
      {220, u"DisplayLastCategoryBase"}, {214, u"ChartColPropResults"}, {216, u"FormatPercentageAxes"},
      {215, u"AutoFitColumnWidths"}, {232, u"DisplayBorders"}, {210, u"WrapLabelText"}},
     With(LabelCombos(208, 217), ChartCombos(209, 228, 226, 246))},
};

class AdvancedDialogTest : public ::testing::TestWithParam<DialogCase> {
 protected:
  // Opens the advanced dialog, runs `script` in it and presses OK.
  void WithDialog(const std::function<void(Dialog&)>& script, int button = kIdOk) {
    // The queued script runs once the page opens the dialog; the press that follows closes it with
    // OK or with the given button.
    shown_.services().QueueDialog([&](Dialog& dialog) {
      script(dialog);
      dialog.Press(button);
    });
    shown_.page().Press(GetParam().advanced_button);
  }
  // Each test gets a fresh page of its parameter's deliverable in Chinese, so one test's stored
  // values do not leak into another's.
  ShownPage shown_{GetParam().deliverable, kChinese};
};

TEST_P(AdvancedDialogTest, EveryCheckBoxShowsAndStoresItsProperty) {
  std::vector<std::u16string> before;
  // The stored values are read before the dialog opens, so each box can be checked against them
  // and then flipped.
  for (const auto& check : GetParam().checks) before.push_back(shown_.Setting(check.property));
  WithDialog([&](Dialog& dialog) {
    for (size_t i = 0; i < GetParam().checks.size(); ++i) {
      const CheckBinding& check = GetParam().checks[i];
      const bool value = before[i] == u"-1";
      // The box must show the stored boolean, reversed for inverted bindings: a stored -1 on an
      // inverted binding expects an unchecked box.
      ASSERT_EQ(dialog.Find(check.id)->checked, value != check.inverted) << check.id;
      // Boxes are flipped in list order, because an earlier toggle can disable a later box;
      // Sheetwright lists 221 before 214, since unchecking 214 disables 221.
      dialog.Toggle(check.id, !dialog.Find(check.id)->checked);
    }
  });
  // After OK, each property holds the opposite boolean: -1 becomes 0, and any other stored value
  // becomes -1.
  for (size_t i = 0; i < GetParam().checks.size(); ++i)
    EXPECT_EQ(shown_.Setting(GetParam().checks[i].property), before[i] == u"-1" ? u"0" : u"-1")
        << com::Narrow(GetParam().checks[i].property);
}

TEST_P(AdvancedDialogTest, EveryComboBoxStoresTheValueOfEachEntry) {
  for (const auto& combo : GetParam().combos) {
    const std::vector<std::u16string> values = StoredValues(combo.list);
    // Each entry gets its own opening with OK, then a second opening with Cancel, which checks
    // that the choice was kept.
    for (size_t i = 0; i < values.size(); ++i) {
      WithDialog([&](Dialog& dialog) {
        // The entry count must equal the number of stored values, so an entry added or missing in
        // the resource fails here.
        ASSERT_EQ(dialog.Find(combo.id)->items.size(), values.size()) << combo.id;
        dialog.Choose(combo.id, static_cast<int>(i));
      });
      EXPECT_EQ(shown_.Setting(combo.property), values[i]) << combo.id;
      // The next opening shows what was stored.
      WithDialog([&](Dialog& dialog) { EXPECT_EQ(dialog.Find(combo.id)->selected, static_cast<int>(i)); },
                 framework::pages::kIdCancel);
    }
  }
}

TEST_P(AdvancedDialogTest, CancelStoresNothing) {
  // Only the first check box is used; every case lists at least one.
  const std::u16string before = shown_.Setting(GetParam().checks[0].property);
  WithDialog([&](Dialog& dialog) { dialog.Toggle(GetParam().checks[0].id, !dialog.Find(GetParam().checks[0].id)->checked); },
             framework::pages::kIdCancel);
  // The box was toggled inside the dialog, yet Cancel leaves the stored property unchanged.
  EXPECT_EQ(shown_.Setting(GetParam().checks[0].property), before);
}

// Each instance is named after its deliverable, for example
// Deliverables/AdvancedDialogTest.CancelStoresNothing/Sheetwright.
INSTANTIATE_TEST_SUITE_P(Deliverables, AdvancedDialogTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return info.param.deliverable; });

// The chart structure boxes of the deliverables that draw charts.
struct StructureCase {
  std::string deliverable;
  int advanced_button, category, special, based_on;
  // Whether a ChartCellItem value that matches no entry selects the first entry rather than none.
  bool unmatched_selects_first;
};
// Test names and failures name the deliverable.
void PrintTo(const StructureCase& c, std::ostream* os) { *os << c.deliverable; }

class ChartChoicesTest : public ::testing::TestWithParam<StructureCase> {
 protected:
  // The captions the dialog shows for the given stored values.
  std::vector<std::u16string> ShownFor(std::initializer_list<std::pair<std::u16string, std::u16string>> values) {
    // A new page for each call, so the values put here meet a freshly built object and the calls
    // stay independent.
    ShownPage shown(GetParam().deliverable, kChinese);
    EXPECT_EQ(shown.Put(values), com::S_OK);
    std::vector<std::u16string> captions;
    shown.services().QueueDialog([&](Dialog& dialog) {
      // Captions are collected in the order category, special, based-on, which the expected
      // vectors follow.
      for (int id : {GetParam().category, GetParam().special, GetParam().based_on})
        captions.push_back(ShownIn(dialog, id));
      dialog.Press(framework::pages::kIdCancel);
    });
    shown.page().Press(GetParam().advanced_button);
    return captions;
  }
};

TEST_P(ChartChoicesTest, StoredBooleansAndNamesInAnyCaseShowTheirStructure) {
  // -1 shows per variable for the category elements and per element for the special elements;
  // ChartCellItem is left unset and shows column percent.
  EXPECT_EQ(ShownFor({{u"ChartCategoryElements", u"-1"}, {u"ChartSpecialElements", u"-1"}}),
            (std::vector<std::u16string>{u"每个变量", u"每个元素", u"列百分比"}));
  // 0 shows no chart for both structures.
  EXPECT_EQ(ShownFor({{u"ChartCategoryElements", u"0"}, {u"ChartSpecialElements", u"0"}}),
            (std::vector<std::u16string>{u"无图表", u"无图表", u"列百分比"}));
  // Names match in any case: per TABLE, PER variable and stddev each select their entries.
  EXPECT_EQ(ShownFor({{u"ChartCategoryElements", u"per TABLE"}, {u"ChartSpecialElements", u"PER variable"},
                      {u"ChartCellItem", u"stddev"}}),
            (std::vector<std::u16string>{u"每个表", u"每个变量", u"标准差"}));
}

TEST_P(ChartChoicesTest, AValueMatchingNoEntryShowsTheFirstOnlyWhereTheDeliverableSaysSo) {
  // 计数 is the caption of the first cell item entry, Count; deliverables that do not fall back show
  // an empty caption.
  const std::u16string none = GetParam().unmatched_selects_first ? u"计数" : u"";
  // Residuals is not one of the cell item entries, so it matches none of them.
  EXPECT_EQ(ShownFor({{u"ChartCellItem", u"Residuals"}})[2], none);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ChartChoicesTest,
                         ::testing::Values(StructureCase{"Webwright", 219, 241, 239, 246, false},
                                           StructureCase{"Docwright", 218, 229, 239, 246, false},
                                           StructureCase{"Sheetwright", 219, 241, 235, 246, true},
                                           StructureCase{"Slidewright", 218, 228, 226, 246, true}),
                         [](const auto& info) { return info.param.deliverable; });

// Toggling 214, DisplayAnnotations, enables or disables 221, UseFormattedAnnotations, at once, and
// a stored 0 shows 221 disabled when the dialog opens.
TEST(SheetwrightAdvancedDialogTest, HeaderFormattingIsUsableOnlyWithHeadersAndFooters) {
  ShownPage shown("Sheetwright", kChinese);
  shown.services().QueueDialog([](Dialog& dialog) {
    EXPECT_TRUE(dialog.Find(221)->enabled);
    dialog.Toggle(214, false);
    EXPECT_FALSE(dialog.Find(221)->enabled);
    dialog.Toggle(214, true);
    EXPECT_TRUE(dialog.Find(221)->enabled);
    dialog.Press(framework::pages::kIdCancel);
  });
  shown.page().Press(219);
  // Stored between the two openings, so the second dialog is built from DisplayAnnotations 0.
  ASSERT_EQ(shown.Put({{u"DisplayAnnotations", u"0"}}), com::S_OK);
  shown.services().QueueDialog([](Dialog& dialog) {
    EXPECT_FALSE(dialog.Find(221)->enabled);
    dialog.Press(framework::pages::kIdCancel);
  });
  shown.page().Press(219);
}

}  // namespace
}  // namespace tabulyx::testing
