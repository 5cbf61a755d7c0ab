// The recurring pieces of pages and dialogs.
#include "framework/pages/standard_parts.h"

#include "framework/pages/choice_part.h"
#include "framework/pages/path_part.h"
#include "framework/pages/vocabulary.h"

namespace tabulyx::framework::pages {

// This group is bound to Destination with a save dialog. As the destination, it is applied after
// the other parts and stored as an absolute path.
void AddDestination(Form& form, const DestinationIds& ids, std::uint32_t filter_id,
                    std::u16string default_extension) {
  form.Add<PathPart>(PathOptions{.check_id = ids.check,
                              .edit_id = ids.edit,
                              .browse_id = ids.browse,
                              .property = u"Destination",
                              .filter_id = filter_id,
                              .save_dialog = true,
                              .default_extension = std::move(default_extension),
                              .is_destination = true});
}

// This group is bound to TemplateFileName with an open dialog. It is not a destination, so the
// typed path is stored as it stands and applied along with the other parts.
void AddTemplateFile(Form& form, const TemplateFileOptions& options) {
  form.Add<PathPart>(PathOptions{.check_id = options.ids.check,
                              .edit_id = options.ids.edit,
                              .browse_id = options.ids.browse,
                              .property = u"TemplateFileName",
                              .filter_id = options.filter_id,
                              .save_dialog = false,
                              .default_extension = options.default_extension});
}

// One CheckPart is added per option, in the order the list gives them.
void AddChecks(Form& form, std::initializer_list<CheckOptions> checks) {
  for (const CheckOptions& check : checks) form.Add<CheckPart>(check);
}

void AddAdvancedButton(Form& form, int id, DialogFactory factory) {
  form.Add<DialogButtonPart>(id, std::move(factory));
}

// The destination group is added first and the advanced button after it, in that order.
void AddPageEnd(Form& form, PageEnd end) {
  AddDestination(form, end.destination, end.filter_id, std::move(end.default_extension));
  AddAdvancedButton(form, end.advanced_id, std::move(end.advanced));
}

// The display group is begun before the label choices are added. Callers can add further groups to
// the returned dialog.
std::unique_ptr<Dialog> NewAdvancedDialog(const PageContext& context, int dialog_id, int variables_id,
                                          int categories_id) {
  auto dialog = std::make_unique<Dialog>(context, dialog_id);
  dialog->BeginGroup(kDisplayGroup, 0);
  AddLabelChoices(*dialog, variables_id, categories_id);
  return dialog;
}

// Both lists are stored as booleans, and the first entry of each stores true.
void AddLabelChoices(Form& form, int variables_id, int categories_id) {
  form.Add<ChoicePart>(ChoiceOptions{.id = variables_id,
                                  .property = u"UseVariableLabels",
                                  .vocabulary = LabelChoices(),
                                  .stored_as = StoredAs::Boolean});
  form.Add<ChoicePart>(ChoiceOptions{.id = categories_id,
                                  .property = u"UseElementLabels",
                                  .vocabulary = LabelChoices(),
                                  .stored_as = StoredAs::Boolean});
}

// Series is stored as a boolean. The two structure lists store names, with true_name giving the
// structure a stored true stands for: Per variable for category elements and Per element for
// special elements. The cell item is stored by name. unmatched_selects_first reaches every list
// except series.
void AddChartChoices(Form& form, const ChartChoiceIds& ids, bool unmatched_selects_first) {
  form.Add<ChoicePart>(ChoiceOptions{.id = ids.series,
                                  .property = u"ChartRowsAsSeries",
                                  .vocabulary = SeriesChoices(),
                                  .stored_as = StoredAs::Boolean});
  form.Add<ChoicePart>(ChoiceOptions{.id = ids.category_elements,
                                  .property = u"ChartCategoryElements",
                                  .vocabulary = ChartStructures(),
                                  .stored_as = StoredAs::StructureName,
                                  .true_name = std::u16string(kPerVariable),
                                  .unmatched_selects_first = unmatched_selects_first});
  form.Add<ChoicePart>(ChoiceOptions{.id = ids.special_elements,
                                  .property = u"ChartSpecialElements",
                                  .vocabulary = ChartStructures(),
                                  .stored_as = StoredAs::StructureName,
                                  .true_name = std::u16string(kPerElement),
                                  .unmatched_selects_first = unmatched_selects_first});
  form.Add<ChoicePart>(ChoiceOptions{.id = ids.based_on,
                                  .property = u"ChartCellItem",
                                  .vocabulary = CellItems(),
                                  .unmatched_selects_first = unmatched_selects_first});
}

}  // namespace tabulyx::framework::pages
