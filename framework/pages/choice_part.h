// A labelled combo box bound to one property through a value list: stored
// as a boolean (the first entry means true) or as the entry's name, where a
// stored name is matched without regard to case and a chart structure may
// also hold a boolean.
#pragma once
#include <string>

#include "framework/pages/form.h"
#include "framework/pages/vocabulary.h"

namespace tabulyx::framework::pages {

enum class StoredAs {
  Boolean,       // first entry true, second false
  Name,          // the entry's name
  StructureName  // the entry's name; a stored boolean reads as `true_name` or "No chart"
};

struct ChoiceOptions {
  int id;
  std::u16string property;
  Vocabulary vocabulary;
  StoredAs stored_as = StoredAs::Name;
  std::u16string true_name;           // StructureName: what a stored true stands for
  bool unmatched_selects_first = false;  // a value matching no entry shows the first
};

class ChoicePart : public FormPart {
 public:
  // Adds the label (its caption the dialog's under the box's id) and the
  // combo box on one row.
  ChoicePart(Form& form, ChoiceOptions options);

  void Refresh() override;
  // Stores the chosen entry; with nothing chosen the property keeps its value.
  com::HRESULT Apply() override;

 private:
  // The stored value as a position in the list (-1 for none); false when it cannot be read.
  bool ReadSelection(int* selected);
  ChoiceOptions options_;
};

}  // namespace tabulyx::framework::pages
