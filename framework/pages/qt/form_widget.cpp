// Building the widgets of a form and keeping them in step with it.
#include "framework/pages/qt/form_widget.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt/qt_text.h"

namespace tabulyx::framework::pages::qt {

using ui::qt::FromQString;
using ui::qt::ToQString;

// Widgets are made first so that layout and tab order can look them up by id. Each group goes into
// the column its index names, except a caption-less last group whose one row is all buttons, which
// becomes the bottom row. The listener then redraws the widgets on every model change.
FormWidget::FormWidget(Form& form, QWidget* parent) : QWidget(parent), form_(form) {
  for (const Control& control : form_.controls()) widgets_[control.id] = Create(control);
  auto* columns = new QHBoxLayout;
  std::map<int, QVBoxLayout*> column_layouts;
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(columns);
  for (const auto& group : form_.layout()) {
    // Closing buttons are recognised only by shape: the last group, with no caption and exactly
    // one non-empty row made only of buttons. Any other group is laid out in a column.
    const bool buttons_only = !group.rows.empty() && group.rows.size() == 1 && !group.rows[0].ids.empty() &&
                              std::all_of(group.rows[0].ids.begin(), group.rows[0].ids.end(), [&](int id) {
                                return form_.Find(id)->kind == ControlKind::Button;
                              }) &&
                              group.caption.empty() && &group == &form_.layout().back();
    if (buttons_only) {
      // A dialog's closing buttons stand under everything, on the right.
      auto* row = new QHBoxLayout;
      row->addStretch();
      for (int id : group.rows[0].ids) row->addWidget(widgets_[id]);
      whole->addLayout(row);
      continue;
    }
    // The reference into the map is filled on first use, so columns appear left to right in the
    // order their first group arrives, not by column index.
    QVBoxLayout*& column = column_layouts[group.column];
    if (!column) {
      column = new QVBoxLayout;
      columns->addLayout(column);
    }
    column->addWidget(BuildGroup(group));
  }
  // A closing stretch keeps each column's groups at its top when the columns differ in height.
  for (auto& [index, column] : column_layouts) column->addStretch();
  // Tab order: the model's control order.
  QWidget* previous = nullptr;
  // Labels are left out of the chain because they take no focus.
  for (const Control& control : form_.controls()) {
    if (control.kind == ControlKind::Label) continue;
    QWidget* w = widgets_[control.id];
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
  // The model calls Sync after each change. The destructor clears this listener so the model never
  // calls into a deleted widget.
  form_.SetListener([this] { Sync(); });
  Sync();
}

FormWidget::~FormWidget() { form_.SetListener({}); }

QWidget* FormWidget::WidgetFor(int id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

// The grid has three columns, and column 1 stretches. A row starting with a label puts its field
// in column 1, spanning column 2 as well when no button follows. A two-control row spreads the
// path box over columns 0 and 1, with its button in column 2. A lone button sits in column 2, and
// any other single control spans all three.
QWidget* FormWidget::BuildGroup(const LayoutGroup& group) {
  QWidget* box = group.caption.empty() ? new QWidget : new QGroupBox(ToQString(group.caption));
  auto* grid = new QGridLayout(box);
  // A group without a frame adds no inset of its own.
  if (group.caption.empty()) grid->setContentsMargins(0, 0, 0, 0);
  int r = 0;
  for (const auto& row : group.rows) {
    const std::vector<int>& ids = row.ids;
    if (form_.Find(ids[0])->kind == ControlKind::Label) {
      // Label, field and an optional button: the fields line up in column 1.
      grid->addWidget(widgets_[ids[0]], r, 0);
      grid->addWidget(widgets_[ids[1]], r, 1, 1, ids.size() > 2 ? 1 : 2);
      if (ids.size() > 2) grid->addWidget(widgets_[ids[2]], r, 2);
    } else if (ids.size() == 2) {
      grid->addWidget(widgets_[ids[0]], r, 0, 1, 2);  // a path box and its button
      grid->addWidget(widgets_[ids[1]], r, 2);
    } else if (form_.Find(ids[0])->kind == ControlKind::Button) {
      grid->addWidget(widgets_[ids[0]], r, 2);
    } else {
      grid->addWidget(widgets_[ids[0]], r, 0, 1, 3);
    }
    ++r;
  }
  grid->setColumnStretch(1, 1);
  return box;
}

// Every handler checks syncing_, so values that Sync writes into the widgets are not sent back to
// the model as if the user had entered them.
QWidget* FormWidget::Create(const Control& control) {
  const int id = control.id;
  switch (control.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(ToQString(control.caption), this);
      return label;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(ToQString(control.caption), this);
      connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
        if (!syncing_) form_.Toggle(id, on);
      });
      return box;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(this);
      // A length limit takes the place of the width rule; an edit with no limit is given about 40
      // average characters of width.
      if (control.max_length > 0) edit->setMaxLength(control.max_length);
      // Room for a path of some length.
      else edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
      // textEdited fires only on the user's typing, not on setText, so it is not triggered by
      // Sync.
      connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        if (!syncing_) form_.Type(id, FromQString(text));
      });
      return edit;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(ToQString(control.caption), this);
      // is_default makes the button both default and auto-default, so Enter presses it.
      button->setDefault(control.is_default);
      button->setAutoDefault(control.is_default);
      connect(button, &QPushButton::clicked, this, [this, id] {
        if (!syncing_) form_.Press(id);
      });
      return button;
    }
    case ControlKind::DropList:
    case ControlKind::EditableCombo: {
      auto* combo = new QComboBox(this);
      combo->setEditable(control.kind == ControlKind::EditableCombo);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      // activated reports only the user's choices, not setCurrentIndex calls from Sync.
      connect(combo, &QComboBox::activated, this, [this, id](int index) {
        if (!syncing_) form_.Choose(id, index);
      });
      // Only an editable combo has a line edit; typing in it goes to the model just as an edit's
      // typing does.
      if (combo->lineEdit()) {
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, id](const QString& text) {
          if (!syncing_) form_.Type(id, FromQString(text));
        });
      }
      return combo;
    }
  }
  // A kind not handled above still gets a plain widget, so widgets_ holds an entry for every
  // control.
  return new QWidget(this);
}

// syncing_ stays set while the model is written into the widgets. after_sync_ runs only after
// syncing_ is cleared, so the callback may act on the model again.
void FormWidget::Sync() {
  syncing_ = true;
  for (const Control& control : form_.controls()) {
    QWidget* w = widgets_[control.id];
    w->setEnabled(control.enabled);
    w->setVisible(control.visible);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (QWidget* buddy = WidgetFor(control.buddy)) label->setBuddy(buddy);
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
      box->setChecked(control.checked);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      const QString text = ToQString(control.text);
      // Text is set only when it differs, so an edit the user is typing in keeps its cursor.
      if (edit->text() != text) edit->setText(text);
      edit->setReadOnly(control.read_only);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QStringList items;
      for (const auto& item : control.items) items << ToQString(item);
      QStringList current;
      for (int i = 0; i < combo->count(); ++i) current << combo->itemText(i);
      // Items are rebuilt only when the list has changed; the selection is set every time.
      if (current != items) {
        combo->clear();
        combo->addItems(items);
      }
      combo->setCurrentIndex(control.selected);
      if (combo->isEditable()) {
        const QString text = ToQString(control.text);
        if (combo->currentText() != text) combo->setEditText(text);
      }
    }
  }
  // A focus request is taken once, so only one Sync honours it; an id of zero means there is none.
  // In an edit, the cursor moves to the end without selecting.
  if (int id = form_.TakeFocusRequest()) {
    if (QWidget* w = WidgetFor(id)) {
      w->setFocus();
      if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->end(false);
    }
  }
  syncing_ = false;
  if (after_sync_) after_sync_();
}

}  // namespace tabulyx::framework::pages::qt
