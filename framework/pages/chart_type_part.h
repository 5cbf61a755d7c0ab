// The Office pages' default chart type: an editable combo box listing the
// seventeen chart types, in which a custom chart type name or, with Office
// 2007 or later, a chart template file name may stand instead; the browse
// button (shown only with Office 2007) picks a template file.
//
// Stored: a text without "." is a chart type (a listed caption is stored as
// its English name, any other text as typed) and clears the template; a
// text with "." is a template file name, stored in ChartTemplate when a
// template folder is known, else in ChartType.
#pragma once
#include <cstdint>
#include <string>

#include "framework/pages/form.h"

namespace tabulyx::framework::pages {

struct ChartTypeOptions {
  int combo_id;  // with a label before it
  int browse_id;
  std::uint32_t filter_id;     // the template dialog's filter string
  int display_charts_id = 0;   // a check box that choosing a template checks (0: none)
};

class ChartTypePart : public FormPart {
 public:
  ChartTypePart(Form& form, ChartTypeOptions options);

  void Refresh() override;
  com::HRESULT Apply() override;
  void OnAction(Action action, int id) override;

 private:
  void Browse();
  ChartTypeOptions options_;
};

}  // namespace tabulyx::framework::pages
