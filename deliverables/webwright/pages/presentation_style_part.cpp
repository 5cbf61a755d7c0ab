// Listing the styles and sheets, and storing the choice.
#include "deliverables/webwright/pages/presentation_style_part.h"

#include <algorithm>
#include <filesystem>

#include "framework/pages/vocabulary.h"
#include "framework/properties/export_properties.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"

namespace tabulyx::deliverables {
namespace {

using framework::pages::ControlKind;
using framework::pages::LabelIdFor;

// Strings 411 to 413 are all a single space: styles are told apart by
// their position, never by their caption.
const framework::pages::Vocabulary kStyles{
    {409, u"Default"}, {410, u"Black and White"}, {411, u"Custom1"}, {412, u"Custom2"}, {413, u"Custom3"}};

// The comparison ignores ASCII case, so "Blue.CSS" counts. Only the last extension is looked at:
// "blue.css.bak" has ".bak" and is left out.
bool IsCssFile(const std::filesystem::path& path) {
  return com::EqualsIgnoreAsciiCase(com::Widen(path.extension().string()), u".css");
}

// The ".css" files of `folder`, sorted by name; none when it is not a folder.
std::vector<std::u16string> CustomSheets(const std::u16string& folder) {
  std::vector<std::u16string> names;
  // An empty CssLocation, or one that is not a folder, lists no sheets.
  if (folder.empty() || !fs::IsDirectory(folder)) return names;
  std::error_code ec;
  // With the error_code overload, a folder that cannot be opened yields an empty range instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(com::Narrow(folder), ec)) {
    std::error_code type_ec;
    // An entry whose type cannot be read is treated as not a regular file and skipped.
    if (entry.is_regular_file(type_ec) && IsCssFile(entry.path()))
      names.push_back(com::Widen(entry.path().filename().string()));
  }
  // Sorted by code unit value, so upper case comes before lower case: "Zeta.css" is listed before
  // "alpha.css".
  std::sort(names.begin(), names.end());
  return names;
}

std::u16string WithoutExtension(const std::u16string& file) {
  // Drops the last four characters. This holds for every listed name, since each passed IsCssFile
  // and ends in ".css": "blue.css" gives "blue".
  return file.substr(0, file.size() - 4);
}

}  // namespace

PresentationStylePart::PresentationStylePart(framework::pages::Form& form) : FormPart(form) {
  // The label is the combo's buddy, and the two share one row.
  form.AddControl({.id = LabelIdFor(kCombo), .kind = ControlKind::Label, .buddy = kCombo});
  form.AddControl({.id = kCombo, .kind = ControlKind::DropList});
  form.AddRow({LabelIdFor(kCombo), kCombo});
}

void PresentationStylePart::Refresh() {
  std::u16string location, custom, style;
  store().GetString(u"CssLocation", &location);
  store().GetString(u"CustomCss", &custom);
  store().GetString(u"PresentationStyle", &style);
  // sheets_ is read again on each refresh, so the combo's items and the indices Apply maps back
  // always come from the same listing.
  sheets_ = CustomSheets(location);

  framework::pages::Control& combo = control(kCombo);
  combo.items.clear();
  for (const auto& choice : kStyles) combo.items.push_back(String(choice.caption_id));
  // With no CustomCss, the selection follows PresentationStyle. With one, it stays -1 unless a
  // listed sheet matches.
  combo.selected = custom.empty() ? framework::pages::FindName(kStyles, style) : -1;
  for (const std::u16string& sheet : sheets_) {
    // A sheet matches CustomCss with or without ".css", case ignored: "blue" or "Blue.CSS" both
    // select "Blue.css". The index is taken before the push, so the first sheet after the five
    // styles is item 5. If several sheets match, the last one wins.
    if (!custom.empty() && (com::EqualsIgnoreCase(sheet, custom) || com::EqualsIgnoreCase(WithoutExtension(sheet), custom)))
      combo.selected = static_cast<int>(combo.items.size());
    combo.items.push_back(WithoutExtension(sheet));
  }
}

com::HRESULT PresentationStylePart::Apply() {
  const int selected = control(kCombo).selected;
  // Nothing selected, such as a CustomCss whose file is no longer in the folder, leaves the store
  // unchanged.
  if (selected < 0) return com::S_OK;
  if (selected < static_cast<int>(kStyles.size())) {
    // The style is stored first. If that fails, CustomCss keeps its old value.
    if (com::HRESULT hr = store().SetString(u"PresentationStyle", kStyles[selected].name); com::Failed(hr)) return hr;
    return store().SetString(u"CustomCss", u"");
  }
  // Items past the styles map back into sheets_: item 7 is sheets_[2].
  return store().SetString(u"CustomCss", sheets_[selected - kStyles.size()]);
}

}  // namespace tabulyx::deliverables
