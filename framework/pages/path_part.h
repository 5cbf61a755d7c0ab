// A "use this file" group: a check box, the path box and a browse button,
// bound to one text property. Unchecked (or an empty path) stores empty
// text; the path box is read-only while the box is unchecked. The page's
// destination makes the path absolute when applied, or fails with the
// deliverable's page-path message.
#pragma once
#include <cstdint>
#include <string>

#include "framework/pages/form.h"

namespace tabulyx::framework::pages {

struct PathOptions {
  int check_id;
  int edit_id;
  int browse_id;
  std::u16string property;
  std::uint32_t filter_id;           // the file dialog's filter string
  bool save_dialog = true;           // save dialog; false: open dialog
  std::u16string default_extension;  // "" for none
  bool is_destination = false;       // applied last, made absolute
};

class PathPart : public FormPart {
 public:
  PathPart(Form& form, PathOptions options);

  void Refresh() override;
  com::HRESULT Apply() override;
  bool AppliesLast() const override { return options_.is_destination; }
  void OnAction(Action action, int id) override;

 private:
  void Browse();
  void SetChecked(bool checked);
  PathOptions options_;
};

}  // namespace tabulyx::framework::pages
