// Form: the controls of one page or dialog in tab order, their layout in
// groups and rows, and the parts that bind them to the properties store.
// The user's actions come in through Toggle, Type, Choose and Press; after
// each one (and after every refresh) the listener is told to redraw.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/pages/control.h"
#include "framework/pages/page_services.h"
#include "platform/com/hresult.h"

namespace tabulyx::framework {
class CExport;
class CExportProperties;
}  // namespace tabulyx::framework

namespace tabulyx::framework::pages {

// What every part of a page or dialog works with.
struct PageContext {
  CExport& owner;                    // its store, string table and messages
  PageServices* services = nullptr;  // null: browse buttons and dialogs do nothing
  bool office_2007 = false;          // the Office generation, for the Office pages
};

// The key of a caption in the deliverable's dialogs table: item `item` of
// dialog `dialog` (0 for the dialog's own caption; a control by its id, a
// label by the id of the field it names; group frames by ids of their own).
constexpr std::uint32_t DialogTextId(int dialog, int item) {
  return static_cast<std::uint32_t>(dialog) * 1000 + static_cast<std::uint32_t>(item);
}

// Rows of controls under an optional group caption; groups stand in columns.
// A group's caption is an item of the dialog's captions of its own (items
// from kFirstGroupCaption on), 0 for a group without a frame.
inline constexpr int kFirstGroupCaption = 900;
struct LayoutRow {
  std::vector<int> ids;
};
struct LayoutGroup {
  std::u16string caption;  // "" for no frame
  int column = 0;
  std::vector<LayoutRow> rows;
};

// A user action on one control.
enum class Action { Toggle, Type, Choose, Press };

class Form;

// A piece of a form that owns some of its controls: it moves their values
// between the store and the controls and handles the user's actions on them.
class FormPart {
 public:
  explicit FormPart(Form& form) : form_(form) {}
  virtual ~FormPart() = default;
  FormPart(const FormPart&) = delete;
  FormPart& operator=(const FormPart&) = delete;

  // Store to controls. A value that cannot be read leaves its control as it is.
  virtual void Refresh() {}
  // Controls to store; a failure code stops the apply.
  virtual com::HRESULT Apply() { return com::S_OK; }
  // Applied after every other part (the destination of a page).
  virtual bool AppliesLast() const { return false; }
  // A user action on control `id` (any part's: parts may react to others').
  virtual void OnAction(Action action, int id) {}

 protected:
  Form& form() { return form_; }
  const PageContext& context() const;
  CExportProperties& store() const;
  // Text `id` of the deliverable's string table, in the user's language.
  std::u16string String(std::uint32_t id) const;
  Control& control(int id);

 private:
  Form& form_;
};

// The captions of a form (the dialog's own, its controls', its group
// frames') are the deliverable's: its dialogs table in the user's language,
// each under DialogTextId(dialog, item), a control's under its id and a
// label's under the id of the field it names.
class Form {
 public:
  Form(const PageContext& context, int dialog_id);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Controls in tab order.
  const std::vector<Control>& controls() const { return controls_; }
  // The control `id`; nullptr when the form has none.
  const Control* Find(int id) const;
  Control* Find(int id);
  const std::vector<LayoutGroup>& layout() const { return layout_; }
  const PageContext& context() const { return context_; }
  // The dialog resource the form stands for.
  int dialog_id() const { return dialog_id_; }
  // Caption `item` of the form's dialog ("" when the deliverable has none).
  std::u16string Caption(int item) const;

  // The user's actions, as the toolkit reports them. Actions on a missing,
  // disabled or hidden control are ignored.
  void Toggle(int id, bool checked);
  void Type(int id, std::u16string text);
  void Choose(int id, int index);
  void Press(int id);

  // The control that asked for the keyboard focus since the last call
  // (with the caret after its last character), or 0.
  int TakeFocusRequest();
  void RequestFocus(int id) { focus_request_ = id; }

  // Called after every change of the controls' state.
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }
  void NotifyChanged();

  // Store to controls, every part in order.
  void RefreshParts();
  // Controls to store, every part in order (those that apply last at the
  // end); stops at the first failure and returns it.
  com::HRESULT ApplyParts();

  // Building: groups, rows and parts in tab order. A control added without
  // a caption that shows one (labels, check boxes, buttons) takes its
  // caption from the dialog's captions.
  void BeginGroup(int caption_item = 0, int column = 0);
  Control& AddControl(Control control);
  void AddRow(std::vector<int> ids);
  template <typename Part, typename... Args>
  Part& Add(Args&&... args) {
    auto part = std::make_unique<Part>(*this, std::forward<Args>(args)...);
    Part& ref = *part;
    parts_.push_back(std::move(part));
    return ref;
  }

 private:
  void Dispatch(Action action, int id);

  PageContext context_;
  int dialog_id_;
  std::vector<Control> controls_;
  std::vector<LayoutGroup> layout_;
  std::vector<std::unique_ptr<FormPart>> parts_;
  std::function<void()> listener_;
  int focus_request_ = 0;
};

}  // namespace tabulyx::framework::pages
