// One control of a page or dialog as the model holds it: what the dialog
// resource declares (id, kind, caption) and the state the user sees and
// changes. A toolkit front end draws these and reports the user's actions.
#pragma once
#include <string>
#include <vector>

namespace tabulyx::framework::pages {

enum class ControlKind {
  Label,          // static text; its mnemonic focuses `buddy`
  CheckBox,
  Edit,           // one-line text box
  Button,
  DropList,       // combo box that only chooses from its list
  EditableCombo,  // combo box whose text may also be typed
};

// Win32's ids of the OK and Cancel buttons, used by every dialog.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// Labels have no id in a dialog resource; the model names them after the
// field they describe.
constexpr int LabelIdFor(int field_id) { return 0x10000 + field_id; }

struct Control {
  int id = 0;
  ControlKind kind = ControlKind::Label;
  std::u16string caption;             // labels, check boxes, buttons; "&" marks the mnemonic
  int buddy = 0;                      // labels: the field their mnemonic focuses
  std::u16string text;                // edits and editable combo boxes
  bool checked = false;               // check boxes
  std::vector<std::u16string> items;  // combo boxes, in list order
  int selected = -1;                  // combo boxes: the item chosen, -1 for none
  bool read_only = false;             // edits
  bool enabled = true;
  bool visible = true;
  int max_length = 0;                 // edits: at most this many characters (0: no limit)
  bool is_default = false;            // buttons: pressed by Enter
};

}  // namespace tabulyx::framework::pages
