// The engine's own record of what it was asked to draw. When the
// environment variable TABULYX_CHART_JOURNAL names a file, every picture
// saved successfully appends one line of JSON to it:
//
//   {"file": path, "filter": "gif", "width": W, "height": H, "type": n,
//    "title": ..., "category_axis_title": ..., "value_axis_title": ...,
//    "number_format": ..., "minimum": number|null, "maximum": number|null,
//    "legend": {"shown": bool, "position": n},
//    "series": [{"name": ..., "categories": [...], "values": [number|null, ...]}]}
//
// Texts and numbers are recorded as given (missing values as null). The line
// goes out in one append-mode write, so charts drawn by several processes or
// threads never interleave within a line.
#pragma once
#include <string>
#include <string_view>

#include "platform/chart/chart_model.h"

namespace tabulyx::chart {

inline constexpr char kJournalVariable[] = "TABULYX_CHART_JOURNAL";

// The journal line for one saved picture, with its final newline.
std::string JournalLine(const ChartModel& model, std::string_view file, std::string_view filter, int width,
                        int height);

// Appends the line to the journal named by the environment, if any. The
// journal is a record, not the product: failing to write it does not fail
// the picture.
void AppendToJournal(const std::string& line);

}  // namespace tabulyx::chart
