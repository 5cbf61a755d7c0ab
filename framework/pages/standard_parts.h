// The pieces that recur on the pages and dialogs of several deliverables:
// the save-to-file group, the advanced button, and the label and chart
// choices of the advanced dialogs. Their captions are the deliverable's,
// under the ids of their controls.
#pragma once
#include <cstdint>
#include <string>

#include "framework/pages/check_part.h"
#include "framework/pages/property_page.h"

namespace tabulyx::framework::pages {

// The save-to-file group bound to Destination: check box, path box and a
// browse button opening a save dialog.
struct DestinationIds {
  int check;
  int edit;
  int browse;
};
void AddDestination(Form& form, const DestinationIds& ids, std::uint32_t filter_id,
                    std::u16string default_extension = {});

// A document template group (check box, path box, browse button opening an
// open dialog) bound to TemplateFileName.
struct TemplateFileOptions {
  DestinationIds ids;
  std::uint32_t filter_id;
  std::u16string default_extension;
};
void AddTemplateFile(Form& form, const TemplateFileOptions& options);

// Check boxes, one a row, in order.
void AddChecks(Form& form, std::initializer_list<CheckOptions> checks);

// The button ("Advanced...") that opens the advanced dialog.
void AddAdvancedButton(Form& form, int id, DialogFactory factory);

// What every page ends with: the save-to-file group and the advanced button.
struct PageEnd {
  DestinationIds destination;
  std::uint32_t filter_id;
  std::u16string default_extension;
  int advanced_id;
  DialogFactory advanced;
};
void AddPageEnd(Form& form, PageEnd end);

// An advanced dialog that opens with its display group and the variables
// and categories combo boxes.
std::unique_ptr<Dialog> NewAdvancedDialog(const PageContext& context, int dialog_id, int variables_id,
                                          int categories_id);

// The variables and categories combo boxes (UseVariableLabels, UseElementLabels).
void AddLabelChoices(Form& form, int variables_id, int categories_id);

// The chart series, structure and cell item combo boxes.
struct ChartChoiceIds {
  int series;
  int category_elements;
  int special_elements;
  int based_on;
};
// `unmatched_selects_first`: a stored name matching no entry shows the first.
void AddChartChoices(Form& form, const ChartChoiceIds& ids, bool unmatched_selects_first = false);

// The group frames of the advanced dialogs, as caption items; a dialog's
// own groups follow from kOwnGroup on.
inline constexpr int kDisplayGroup = kFirstGroupCaption + 1;
inline constexpr int kChartGroup = kFirstGroupCaption + 2;
inline constexpr int kPageGroup = kFirstGroupCaption + 3;
inline constexpr int kOwnGroup = kFirstGroupCaption + 4;

}  // namespace tabulyx::framework::pages
