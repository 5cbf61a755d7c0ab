// A check box bound to a boolean property (checked means true, or false
// for an inverted box), optionally enabling other controls while checked.
#pragma once
#include <string>
#include <vector>

#include "framework/pages/form.h"

namespace tabulyx::framework::pages {

struct CheckOptions {
  int id;
  std::u16string property;
  bool inverted = false;
  std::vector<int> enables;  // controls usable only while this box is checked
};

class CheckPart : public FormPart {
 public:
  // Adds the box on a row of its own.
  CheckPart(Form& form, CheckOptions options);

  void Refresh() override;
  com::HRESULT Apply() override;
  void OnAction(Action action, int id) override;

 private:
  void UpdateDependants();
  CheckOptions options_;
};

}  // namespace tabulyx::framework::pages
