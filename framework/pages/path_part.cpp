// The path group: refresh, apply, the check box and the browse button.
#include "framework/pages/path_part.h"

#include "framework/export/export_object.h"
#include "platform/fs/files.h"

namespace tabulyx::framework::pages {
namespace {
// The full path limit the export flow keeps to.
constexpr size_t kMaxFullPath = 260;
}  // namespace

PathPart::PathPart(Form& form, PathSpec spec) : FormPart(form), spec_(std::move(spec)) {
  form.AddControl({.id = spec_.check_id, .kind = ControlKind::CheckBox, .caption = spec_.check_caption});
  form.AddControl({.id = spec_.edit_id, .kind = ControlKind::Edit, .read_only = true});
  form.AddControl({.id = spec_.browse_id, .kind = ControlKind::Button, .caption = spec_.browse_caption});
  form.AddRow({spec_.check_id});
  form.AddRow({spec_.edit_id, spec_.browse_id});
}

void PathPart::SetChecked(bool checked) {
  control(spec_.check_id).checked = checked;
  control(spec_.edit_id).read_only = !checked;
}

void PathPart::Refresh() {
  std::u16string path;
  if (com::Failed(store().GetString(spec_.property, &path))) return;
  control(spec_.edit_id).text = path;
  SetChecked(!path.empty());
}

com::HRESULT PathPart::Apply() {
  const std::u16string typed = control(spec_.check_id).checked ? control(spec_.edit_id).text : std::u16string();
  if (typed.empty() || !spec_.is_destination) return store().SetString(spec_.property, typed);
  const std::u16string full = fs::FullPath(typed, kMaxFullPath);
  CExport& owner = context().owner;
  if (full.empty())
    return owner.Fail(com::E_FAIL, owner.info().destination.messages.page_path_invalid, {typed});
  return store().SetString(spec_.property, full);
}

void PathPart::OnAction(Action action, int id) {
  if (action == Action::Toggle && id == spec_.check_id) {
    const bool checked = control(id).checked;
    SetChecked(checked);
    if (checked) form().RequestFocus(spec_.edit_id);
  } else if (action == Action::Press && id == spec_.browse_id) {
    Browse();
  }
}

void PathPart::Browse() {
  if (!context().services) return;
  FileDialogRequest request{spec_.save_dialog, String(spec_.filter_id), spec_.default_extension, {}};
  std::optional<std::u16string> chosen = context().services->ChooseFile(request);
  if (!chosen) return;
  control(spec_.edit_id).text = *chosen;
  SetChecked(true);
  form().RequestFocus(spec_.edit_id);
}

}  // namespace tabulyx::framework::pages
