// The chart space object: holds one chart as it is described through
// IChartSpace, checks every setting as it comes, and saves the chart as a
// picture. Failures leave a readable description as the thread's error
// information (source "OWC11.ChartSpace").
#pragma once
#include "platform/chart/chart_model.h"
#include "platform/chart/chart_space.h"
#include "platform/chart/module_lock.h"
#include "platform/com/support_error_info.h"

namespace tabulyx::chart {

class ChartSpaceObject final : public IChartSpace, public com::ISupportErrorInfo {
 public:
  // A new object with no references; the creator takes the first through
  // QueryInterface.
  static ChartSpaceObject* Create();

  com::HRESULT QueryInterface(const com::IID& iid, void** object) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  com::HRESULT SetChartType(std::int32_t type) override;
  com::HRESULT SetTitle(std::u16string_view text) override;
  com::HRESULT SetCategoryAxisTitle(std::u16string_view text) override;
  com::HRESULT SetValueAxisTitle(std::u16string_view text) override;
  com::HRESULT SetValueAxisNumberFormat(std::u16string_view format) override;
  com::HRESULT SetValueAxisScale(std::optional<double> minimum, std::optional<double> maximum) override;
  com::HRESULT SetLegend(bool show, std::int32_t position) override;
  com::HRESULT AddSeries(std::u16string_view name, const std::vector<std::u16string>& categories,
                         const std::vector<double>& values) override;
  com::HRESULT ExportPicture(std::u16string_view path, std::u16string_view filter, std::int32_t width,
                             std::int32_t height) override;

  com::HRESULT InterfaceSupportsErrorInfo(const com::IID& iid) override;

  const ChartModel& model() const { return model_; }

 private:
  ChartSpaceObject() = default;
  ~ChartSpaceObject() override = default;

  ModuleLockHolder lock_;
  com::RefCount refs_;
  ChartModel model_;
};

}  // namespace tabulyx::chart
