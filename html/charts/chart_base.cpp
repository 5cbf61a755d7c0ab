// The chart over the chart component's interface.
#include "html/charts/chart_base.h"

#include <algorithm>

#include "platform/activation/activation.h"

namespace tabulyx::html {
namespace {

// The chart components, newest first; each is driven the same way.
constexpr const char16_t* kChartProgIds[] = {u"OWC11.ChartSpace", u"OWC10.ChartSpace", u"OWC.Chart"};

}  // namespace

bool IsPieChart(std::int32_t type) {
  return type == chart::kPie || type == chart::kPieExploded || type == chart::kPie3D || type == chart::kPieExploded3D;
}

com::HRESULT CChartBase::Create(std::int32_t type) {
  space_.Reset();
  height_ = 300;
  legend_shown_ = false;
  series_ = categories_ = 0;
  title_.clear();
  for (const char16_t* prog_id : kChartProgIds) {
    com::CLSID clsid;
    if (com::Failed(activation::ClsidFromProgId(prog_id, &clsid))) continue;
    void* object = nullptr;
    if (com::HRESULT hr = activation::CreateInstance(clsid, nullptr, chart::IID_IChartSpace, &object); com::Failed(hr))
      return hr;
    space_ = com::ComPtr<chart::IChartSpace>::Attach(static_cast<chart::IChartSpace*>(object));
    type_ = type;
    return space_->SetChartType(type);
  }
  return com::REGDB_E_CLASSNOTREG;
}

com::HRESULT CChartBase::SetTitle(std::u16string_view text) {
  title_ = text;
  return space_->SetTitle(text);
}

com::HRESULT CChartBase::SetCategoryAxisTitle(std::u16string_view text) { return space_->SetCategoryAxisTitle(text); }

com::HRESULT CChartBase::SetValueAxisTitle(std::u16string_view text) { return space_->SetValueAxisTitle(text); }

std::u16string CChartBase::NumberFormat(bool percent, std::int32_t decimals) {
  std::u16string format;
  if (decimals < 0) format = u"General";
  else if (decimals == 0) format = u"0";
  else format = u"0." + std::u16string(static_cast<size_t>(decimals), u'0');
  if (percent) format += u"\"%\"";
  return format;
}

com::HRESULT CChartBase::SetNumberFormat(bool percent, bool percentage_axes, std::int32_t decimals) {
  // Decimals come from the document; a hundred is already beyond any axis.
  if (com::HRESULT hr = space_->SetValueAxisNumberFormat(NumberFormat(percent, std::min(decimals, 30)));
      com::Failed(hr))
    return hr;
  // A fixed 0 to 100 scale suits percentages only: counts would be cut off.
  if (percent && percentage_axes) return space_->SetValueAxisScale(0.0, 100.0);
  return com::S_OK;
}

com::HRESULT CChartBase::SetLegend(bool show, std::int32_t position) {
  legend_shown_ = show;
  legend_position_ = position;
  return space_->SetLegend(show, position);
}

com::HRESULT CChartBase::AddSeries(std::u16string_view name, const std::vector<std::u16string>& categories,
                                   const std::vector<double>& values) {
  if (series_ == 0) categories_ = categories.size();
  ++series_;
  return space_->AddSeries(name, categories, values);
}

void CChartBase::FitSize() {
  height_ = 300;
  if (!legend_shown_ || legend_position_ != chart::kLegendRight) return;
  const size_t entries = IsPieChart(type_) ? categories_ : series_;
  // The component draws pictures up to 8192 pixels high; a longer legend
  // gets that much room and shortens its entries.
  if (entries > 11) height_ = static_cast<std::int32_t>(std::min(52 + 22.22 * static_cast<double>(entries), 8192.0));
}

std::int32_t CChartBase::width() const {
  if (height_ <= 300) return 600;
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{height_} * 600 / 300, 1024));
}

com::HRESULT CChartBase::ExportPicture(const std::u16string& path) {
  return space_->ExportPicture(path, u"gif", width(), height());
}

}  // namespace tabulyx::html
