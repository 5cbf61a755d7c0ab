/*
 * Implements the chart space object: reference counting, interface lookup, and the IChartSpace
 * setters that check input before changing the held ChartModel. Every failure goes through Fail,
 * which records the description as the thread's error information and returns the given code.
 * Setters that allocate run inside Guarded, so exceptions become HRESULTs instead of crossing the
 * interface. The setters can be called in any order. ExportPicture draws from whatever the model
 * holds at that moment and appends a journal line only after SavePicture succeeds.
 */
#include "platform/chart/chart_space_object.h"

#include <charconv>
#include <cmath>
#include <new>

#include "platform/chart/chart_journal.h"
#include "platform/chart/picture_export.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"

namespace tabulyx::chart {
namespace {

// Sets the interface id and source so that the description matches what InterfaceSupportsErrorInfo
// promises for IID_IChartSpace. The code passes through unchanged, so callers can write return
// Fail(...).
com::HRESULT Fail(com::HRESULT hr, const std::string& description) {
  auto info = std::make_shared<com::ErrorInfo>();
  info->interface_id = IID_IChartSpace;
  info->source = kChartSpaceProgId;
  info->description = com::Widen(description);
  com::SetErrorInfo(std::move(info));
  return hr;
}

// Runs a member's body; what it throws becomes a failure (nothing may
// escape across the interface).
template <typename Body>
com::HRESULT Guarded(Body body) {
  // bad_alloc is caught separately to report E_OUTOFMEMORY; any other exception becomes E_FAIL.
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return Fail(com::E_OUTOFMEMORY, "Not enough memory for the chart.");
  } catch (...) {
    return Fail(com::E_FAIL, "The chart failed unexpectedly.");
  }
}

// Writes the shortest text that reads back as the same double; for example, 0.1 gives "0.1". Any
// double's shortest form fits in 32 characters.
std::string Number(double v) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

}  // namespace

// Starts at zero references; the caller must take one through QueryInterface or AddRef before use.
ChartSpaceObject* ChartSpaceObject::Create() { return new ChartSpaceObject(); }

com::HRESULT ChartSpaceObject::QueryInterface(const com::IID& iid, void** object) {
  if (!object) return com::E_POINTER;
  // IUnknown and IChartSpace hand out the same pointer, so identity comparisons through IUnknown
  // hold.
  if (iid == com::IID_IUnknown || iid == IID_IChartSpace) {
    *object = static_cast<IChartSpace*>(this);
  } else if (iid == com::IID_ISupportErrorInfo) {
    *object = static_cast<com::ISupportErrorInfo*>(this);
  } else {
    *object = nullptr;
    return com::E_NOINTERFACE;
  }
  // A successful lookup hands out a new reference that the caller must Release.
  AddRef();
  return com::S_OK;
}

std::uint32_t ChartSpaceObject::AddRef() { return refs_.Increment(); }

std::uint32_t ChartSpaceObject::Release() {
  const std::uint32_t left = refs_.Decrement();
  // The last release deletes the object, which destroys its members, lock_ among them.
  if (left == 0) delete this;
  return left;
}

com::HRESULT ChartSpaceObject::SetChartType(std::int32_t type) {
  if (!IsChartType(type))
    return Fail(com::E_INVALIDARG, "Chart type " + std::to_string(type) + " is not a chart type this component draws.");
  model_.type = type;
  return com::S_OK;
}

com::HRESULT ChartSpaceObject::SetTitle(std::u16string_view text) {
  return Guarded([&] {
    // Narrow converts the UTF-16 text into the UTF-8 that the model stores. An empty text stays
    // empty, which the interface defines as hiding the title.
    model_.title = com::Narrow(text);
    return com::S_OK;
  });
}

com::HRESULT ChartSpaceObject::SetCategoryAxisTitle(std::u16string_view text) {
  return Guarded([&] {
    model_.category_axis_title = com::Narrow(text);
    return com::S_OK;
  });
}

com::HRESULT ChartSpaceObject::SetValueAxisTitle(std::u16string_view text) {
  return Guarded([&] {
    model_.value_axis_title = com::Narrow(text);
    return com::S_OK;
  });
}

com::HRESULT ChartSpaceObject::SetValueAxisNumberFormat(std::u16string_view format) {
  return Guarded([&] {
    const std::string text = com::Narrow(format);
    // The text is stored only when it parses. The parsed form and the text change together, so the
    // journal's format text always matches the format used for drawing.
    auto parsed = ParseNumberFormat(text);
    if (!parsed)
      return Fail(com::E_INVALIDARG, "The number format '" + text +
                                         "' is not one of General, 0 or 0 with up to 15 decimals (0.00), each "
                                         "optionally followed by a quoted text such as \"%\".");
    model_.number_format = *parsed;
    model_.number_format_text = text;
    return com::S_OK;
  });
}

com::HRESULT ChartSpaceObject::SetValueAxisScale(std::optional<double> minimum, std::optional<double> maximum) {
  // Checked before anything is stored, so a rejected call leaves both ends unchanged.
  if ((minimum && !std::isfinite(*minimum)) || (maximum && !std::isfinite(*maximum)))
    return Fail(com::E_INVALIDARG, "The value axis ends must be finite numbers.");
  // Equal ends are rejected too: 5 and 5 fail because !(5 < 5). The message is built inside
  // Guarded because formatting it allocates.
  if (minimum && maximum && !(*minimum < *maximum))
    return Guarded([&] {
      return Fail(com::E_INVALIDARG, "The value axis minimum (" + Number(*minimum) +
                                         ") must be below its maximum (" + Number(*maximum) + ").");
    });
  // An empty optional clears an end fixed earlier, so the data chooses that end again.
  model_.minimum = minimum;
  model_.maximum = maximum;
  return com::S_OK;
}

com::HRESULT ChartSpaceObject::SetLegend(bool show, std::int32_t position) {
  // Checked first, so a bad position leaves the current legend untouched.
  if (!IsLegendPosition(position))
    return Fail(com::E_INVALIDARG, "Legend position " + std::to_string(position) +
                                       " is not one of 0 (automatic), 1 (top), 2 (bottom), 3 (left) or 4 (right).");
  model_.legend_shown = show;
  model_.legend_position = position;
  return com::S_OK;
}

com::HRESULT ChartSpaceObject::AddSeries(std::u16string_view name, const std::vector<std::u16string>& categories,
                                         const std::vector<double>& values) {
  return Guarded([&] {
    // The series is built completely before push_back, so a throw while narrowing adds nothing to
    // the model.
    Series series;
    series.name = com::Narrow(name);
    series.categories.reserve(categories.size());
    for (const auto& c : categories) series.categories.push_back(com::Narrow(c));
    // Values are copied as given. ChartModel::Value later reads non-finite entries and any values
    // past the end of a series as missing.
    series.values = values;
    model_.series.push_back(std::move(series));
    return com::S_OK;
  });
}

com::HRESULT ChartSpaceObject::ExportPicture(std::u16string_view path, std::u16string_view filter, std::int32_t width,
                                             std::int32_t height) {
  return Guarded([&] {
    // Filter, size and path are checked in that order, so the first problem found is the one
    // reported.
    const auto parsed = ParseFilter(filter);
    if (!parsed)
      return Fail(com::E_INVALIDARG,
                  "The picture filter '" + com::Narrow(filter) + "' is not known; use \"gif\" or \"png\".");
    // Both sides must lie between kMinPictureSize and kMaxPictureSize, inclusive.
    if (width < kMinPictureSize || width > kMaxPictureSize || height < kMinPictureSize || height > kMaxPictureSize)
      return Fail(com::E_INVALIDARG, "A chart picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                         " pixels cannot be made; each side must be " +
                                         std::to_string(kMinPictureSize) + " to " + std::to_string(kMaxPictureSize) +
                                         " pixels.");
    if (path.empty()) return Fail(com::E_INVALIDARG, "The chart picture needs a file name.");
    std::string why;
    const com::HRESULT hr = SavePicture(model_, path, *parsed, width, height, why);
    // SavePicture fills `why` with the reason that is reported to the caller.
    if (com::Failed(hr)) return Fail(hr, why);
    // A line is journaled only after a successful save. It records the filter name from FilterName
    // of the parsed filter, not the caller's spelling.
    AppendToJournal(JournalLine(model_, com::Narrow(path), FilterName(*parsed), width, height));
    return com::S_OK;
  });
}

com::HRESULT ChartSpaceObject::InterfaceSupportsErrorInfo(const com::IID& iid) {
  // Only IChartSpace failures carry error information set by Fail.
  return iid == IID_IChartSpace ? com::S_OK : com::S_FALSE;
}

}  // namespace tabulyx::chart
