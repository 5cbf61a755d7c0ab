// Controls, layout and the dispatch of user actions to the parts.
#include "framework/pages/form.h"

#include "framework/export/export_object.h"
#include "platform/resources/string_table.h"
#include "platform/language/language.h"

namespace tabulyx::framework::pages {

const PageContext& FormPart::context() const { return form_.context(); }

// The store is the owner's properties, so every part of a form with that owner reads and writes
// the same store.
CExportProperties& FormPart::store() const { return form_.context().owner.properties(); }

std::u16string FormPart::String(std::uint32_t id) const {
  return res::LoadModuleString(form_.context().owner.info().module.module, id);
}

Control& FormPart::control(int id) {
  Control* found = form_.Find(id);
  // Parts only ask for the controls they added.
  if (!found) throw std::logic_error("form has no control " + std::to_string(id));
  return *found;
}

Form::Form(const PageContext& context, int dialog_id) : context_(context), dialog_id_(dialog_id) {}

Form::~Form() = default;

// This is a linear search in tab order; when ids repeat, the first control added wins.
const Control* Form::Find(int id) const {
  for (const Control& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

Control* Form::Find(int id) {
  return const_cast<Control*>(static_cast<const Form*>(this)->Find(id));
}

std::u16string Form::Caption(int item) const {
  return res::LoadModuleString(context_.owner.info().module.module, DialogTextId(dialog_id_, item),
                               lang::UserLanguage(), res::TextTable::kDialogs);
}

void Form::BeginGroup(int caption_item, int column) {
  // Caption item 0 means no frame, so no string is loaded for it.
  layout_.push_back(LayoutGroup{caption_item != 0 ? Caption(caption_item) : std::u16string(), column, {}});
}

Control& Form::AddControl(Control control) {
  const bool shows_caption = control.kind == ControlKind::Label || control.kind == ControlKind::CheckBox ||
                             control.kind == ControlKind::Button;
  // A label's caption is looked up under its buddy's id. For example, a label with id
  // LabelIdFor(12), which is 65548, and buddy 12 in dialog 305 reads DialogTextId(305, 12) =
  // 305012.
  if (shows_caption && control.caption.empty())
    control.caption = Caption(control.kind == ControlKind::Label ? control.buddy : control.id);
  controls_.push_back(std::move(control));
  // The returned reference points into controls_, and the next AddControl may invalidate it.
  return controls_.back();
}

void Form::AddRow(std::vector<int> ids) {
  // A row added before any group opens an unframed group in column 0.
  if (layout_.empty()) BeginGroup();
  layout_.back().rows.push_back(LayoutRow{std::move(ids)});
}

void Form::Toggle(int id, bool checked) {
  Control* c = Find(id);
  // The report is dropped unless the control is an enabled, visible check box; nothing changes and
  // the listener is not called.
  if (!c || c->kind != ControlKind::CheckBox || !c->enabled || !c->visible) return;
  c->checked = checked;
  Dispatch(Action::Toggle, id);
}

void Form::Type(int id, std::u16string text) {
  Control* c = Find(id);
  if (!c || !c->enabled || !c->visible || c->read_only) return;
  if (c->kind != ControlKind::Edit && c->kind != ControlKind::EditableCombo) return;
  // Longer text is cut to max_length: with a limit of 5, "abcdefg" becomes "abcde".
  if (c->max_length > 0 && text.size() > static_cast<size_t>(c->max_length)) text.resize(c->max_length);
  c->text = std::move(text);
  Dispatch(Action::Type, id);
}

void Form::Choose(int id, int index) {
  Control* c = Find(id);
  if (!c || !c->enabled || !c->visible) return;
  if (c->kind != ControlKind::DropList && c->kind != ControlKind::EditableCombo) return;
  if (index < 0 || index >= static_cast<int>(c->items.size())) return;
  c->selected = index;
  // Choosing in an editable combo also copies the item into its text, which is what
  // ChartTypePart::Apply reads.
  if (c->kind == ControlKind::EditableCombo) c->text = c->items[index];
  Dispatch(Action::Choose, id);
}

void Form::Press(int id) {
  Control* c = Find(id);
  if (!c || c->kind != ControlKind::Button || !c->enabled || !c->visible) return;
  Dispatch(Action::Press, id);
}

void Form::Dispatch(Action action, int id) {
  // Every part sees every action, and then the listener is called once.
  for (auto& part : parts_) part->OnAction(action, id);
  NotifyChanged();
}

int Form::TakeFocusRequest() {
  int id = focus_request_;
  // Reading the request clears it, so each request is delivered only once.
  focus_request_ = 0;
  return id;
}

void Form::NotifyChanged() {
  if (listener_) listener_();
}

void Form::RefreshParts() {
  for (auto& part : parts_) part->Refresh();
  NotifyChanged();
}

com::HRESULT Form::ApplyParts() {
  // There are two passes, so parts that apply last run only after every other part has succeeded.
  // The first failure ends both passes, and the parts after it are not applied.
  for (bool last : {false, true}) {
    for (auto& part : parts_) {
      if (part->AppliesLast() != last) continue;
      if (com::HRESULT hr = part->Apply(); com::Failed(hr)) return hr;
    }
  }
  return com::S_OK;
}

}  // namespace tabulyx::framework::pages
