// The chart type box of the Office pages.
#include "framework/pages/chart_type_part.h"

#include "framework/pages/vocabulary.h"
#include "framework/properties/export_properties.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"

namespace tabulyx::framework::pages {
namespace {
const std::u16string kChartType = u"ChartType";
const std::u16string kChartTemplate = u"ChartTemplate";
const std::u16string kChartTemplateLocation = u"ChartTemplateLocation";
}  // namespace

// The items are the captions of ChartTypes() in their order, so an item's index is also its index
// in ChartTypes(); Apply relies on this to map a caption back to its name.
ChartTypePart::ChartTypePart(Form& form, ChartTypeOptions options) : FormPart(form), options_(std::move(options)) {
  Control combo{.id = options_.combo_id, .kind = ControlKind::EditableCombo};
  for (const Choice& choice : ChartTypes()) combo.items.push_back(String(choice.caption_id));
  form.AddControl({.id = LabelIdFor(options_.combo_id), .kind = ControlKind::Label, .buddy = options_.combo_id});
  form.AddControl(std::move(combo));
  // Chart templates came with Office 2007.
  form.AddControl({.id = options_.browse_id, .kind = ControlKind::Button, .visible = context().office_2007});
  form.AddRow({LabelIdFor(options_.combo_id), options_.combo_id, options_.browse_id});
}

void ChartTypePart::Refresh() {
  Control& combo = control(options_.combo_id);
  std::u16string chart_template;
  // A non-empty template wins over the chart type, but only with Office 2007 or later; with an
  // older Office the stored ChartType is shown.
  if (context().office_2007 && com::Succeeded(store().GetString(kChartTemplate, &chart_template)) &&
      !chart_template.empty()) {
    combo.text = chart_template;
    combo.selected = -1;
    return;
  }
  std::u16string chart_type;
  if (com::Failed(store().GetString(kChartType, &chart_type))) return;
  combo.selected = FindName(ChartTypes(), chart_type);
  // A stored name found in the list shows its caption. An unknown name, such as a custom type,
  // shows as stored with nothing selected.
  combo.text = combo.selected >= 0 ? combo.items[combo.selected] : chart_type;
}

com::HRESULT ChartTypePart::Apply() {
  const Control& combo = control(options_.combo_id);
  const std::u16string& text = combo.text;
  // Any "." marks a template file name. It goes to ChartTemplate only when Browse has recorded a
  // folder; the other keys keep their values.
  if (text.find(u'.') != std::u16string::npos) {
    std::u16string location;
    if (com::HRESULT hr = store().GetString(kChartTemplateLocation, &location); com::Failed(hr)) return hr;
    return store().SetString(location.empty() ? kChartType : kChartTemplate, text);
  }
  com::HRESULT hr = com::S_OK;
  if (text.empty()) {
    // An emptied box means no particular chart type: the default, not an
    // empty name no renderer knows.
    hr = store().ResetToDefault(kChartType);
  } else {
    int index = -1;
    // Typed text is matched against the captions without regard to case, and the first match
    // stores that entry's name instead of the caption.
    for (size_t i = 0; i < combo.items.size() && index < 0; ++i)
      if (com::EqualsIgnoreCase(combo.items[i], text)) index = static_cast<int>(i);
    hr = store().SetString(kChartType, index >= 0 ? ChartTypes()[index].name : text);
  }
  // A plain chart type clears both template keys so that Refresh stops preferring a template; each
  // step runs only if the one before succeeded.
  if (com::Succeeded(hr)) hr = store().SetString(kChartTemplate, u"");
  if (com::Succeeded(hr)) hr = store().SetString(kChartTemplateLocation, u"");
  return hr;
}

void ChartTypePart::OnAction(Action action, int id) {
  if (action == Action::Press && id == options_.browse_id) Browse();
}

void ChartTypePart::Browse() {
  if (!context().services) return;
  std::u16string location;
  store().GetString(kChartTemplateLocation, &location);
  std::optional<std::u16string> chosen =
      context().services->ChooseFile({false, String(options_.filter_id), u"crtx", location});
  if (!chosen) return;
  // The folder is stored right away, before any Apply, so that Apply finds a known folder and
  // files a dotted name from the box under ChartTemplate.
  store().SetString(kChartTemplateLocation, fs::FolderPart(*chosen));
  Control& combo = control(options_.combo_id);
  combo.text = fs::FileTitle(*chosen);
  combo.selected = -1;
  // The box is checked directly, with no Toggle dispatched, so that box's own dependants are not
  // updated here.
  if (options_.display_charts_id) {
    if (Control* charts = form().Find(options_.display_charts_id)) charts->checked = true;
  }
}

}  // namespace tabulyx::framework::pages
