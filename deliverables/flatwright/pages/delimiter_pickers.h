// The field and table delimiter pickers of the advanced dialog: two combo
// boxes over one list of named delimiters and a custom entry. Neither list
// offers the named delimiter the other one shows, so the two stay apart;
// the custom entry opens the custom delimiter dialog.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/pages/form.h"

namespace tabulyx::deliverables {

class DelimiterPickers : public framework::pages::FormPart {
 public:
  static constexpr int kFieldCombo = 201;
  static constexpr int kTableCombo = 202;

  explicit DelimiterPickers(framework::pages::Form& form);

  void Refresh() override;
  com::HRESULT Apply() override;
  void OnAction(framework::pages::Action action, int id) override;

  // The working codes, stored on OK.
  std::int32_t field_code() const { return codes_[0]; }
  std::int32_t table_code() const { return codes_[1]; }

 private:
  struct Named {
    std::u16string caption;
    std::int32_t code;  // 0 for the custom entry
  };
  // The list position a code shows as: the first named entry with that
  // code, else the custom entry.
  size_t ShownEntry(std::int32_t code) const;
  // Refills combo `which` (0 field, 1 table) without the other's named entry.
  void Fill(int which);
  void Chosen(int which);

  std::vector<Named> list_;
  std::int32_t codes_[2] = {9, 12};
  std::vector<size_t> entries_[2];  // list position of each combo item
};

}  // namespace tabulyx::deliverables
