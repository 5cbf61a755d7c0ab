// The presentation combo box of the HTML page: the five presentation
// styles, then the custom style sheets (".css" files) of the CssLocation
// folder by name. A style stores PresentationStyle and empties CustomCss; a
// sheet stores its file name in CustomCss and keeps the style.
#pragma once
#include <string>
#include <vector>

#include "framework/pages/form.h"

namespace tabulyx::deliverables {

class PresentationStylePart : public framework::pages::FormPart {
 public:
  static constexpr int kCombo = 206;

  explicit PresentationStylePart(framework::pages::Form& form);

  void Refresh() override;
  com::HRESULT Apply() override;

 private:
  std::vector<std::u16string> sheets_;  // file names of the listed custom sheets
};

}  // namespace tabulyx::deliverables
