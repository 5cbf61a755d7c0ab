// The path group: refresh, apply, the check box and the browse button.
#include "framework/pages/path_part.h"

#include "framework/export/export_object.h"
#include "platform/fs/files.h"

namespace tabulyx::framework::pages {
namespace {
// The full path limit the export flow keeps to.
constexpr size_t kMaxFullPath = 260;
}  // namespace

// The check box gets a row of its own, and the path box shares the next row with its browse
// button. The path box starts read-only, as an unchecked group leaves it, until Refresh reads the
// store.
PathPart::PathPart(Form& form, PathOptions options) : FormPart(form), options_(std::move(options)) {
  form.AddControl({.id = options_.check_id, .kind = ControlKind::CheckBox});
  form.AddControl({.id = options_.edit_id, .kind = ControlKind::Edit, .read_only = true});
  form.AddControl({.id = options_.browse_id, .kind = ControlKind::Button});
  form.AddRow({options_.check_id});
  form.AddRow({options_.edit_id, options_.browse_id});
}

// This keeps the group's one rule: the path box can be typed into only while the check box is
// checked.
void PathPart::SetChecked(bool checked) {
  control(options_.check_id).checked = checked;
  control(options_.edit_id).read_only = !checked;
}

// A failed read leaves the controls as they were. A stored empty path unchecks the box, so an
// empty property shows as an unchecked group.
void PathPart::Refresh() {
  std::u16string path;
  if (com::Failed(store().GetString(options_.property, &path))) return;
  control(options_.edit_id).text = path;
  SetChecked(!path.empty());
}

// An unchecked box stores empty text, whatever the path box still holds. Only a non-empty
// destination is made absolute. When FullPath returns empty under the 260 limit, the call fails
// through the owner with the typed text as insert, and nothing is stored.
com::HRESULT PathPart::Apply() {
  const std::u16string typed = control(options_.check_id).checked ? control(options_.edit_id).text : std::u16string();
  if (typed.empty() || !options_.is_destination) return store().SetString(options_.property, typed);
  const std::u16string full = fs::FullPath(typed, kMaxFullPath);
  CExport& owner = context().owner;
  if (full.empty())
    return owner.Fail(com::E_FAIL, owner.info().destination.messages.page_path_invalid, {typed});
  return store().SetString(options_.property, full);
}

// By the time Toggle arrives, the control already holds its new state. This only brings the path
// box's read-only flag in line, and moves focus into the path box when checked.
void PathPart::OnAction(Action action, int id) {
  if (action == Action::Toggle && id == options_.check_id) {
    const bool checked = control(id).checked;
    SetChecked(checked);
    if (checked) form().RequestFocus(options_.edit_id);
  } else if (action == Action::Press && id == options_.browse_id) {
    Browse();
  }
}

// Without page services the button does nothing. A cancelled dialog changes nothing; a chosen path
// fills the box and checks it, so Apply will store it.
void PathPart::Browse() {
  if (!context().services) return;
  FileDialogRequest request{options_.save_dialog, String(options_.filter_id), options_.default_extension, {}};
  std::optional<std::u16string> chosen = context().services->ChooseFile(request);
  if (!chosen) return;
  control(options_.edit_id).text = *chosen;
  SetChecked(true);
  form().RequestFocus(options_.edit_id);
}

}  // namespace tabulyx::framework::pages
