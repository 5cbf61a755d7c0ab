// Pictures and charts standing in a line of text (InlineShapes): a picture
// read from a file and saved with the document (AddPicture), and an
// embedded chart with its own workbook (AddOLEObject of an Excel chart
// class), at the size Office gives a new embedded chart.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/office/drawingml/embedded_chart.h"
#include "platform/office/office_status.h"
#include "platform/office/wordprocessing/story.h"

namespace tabulyx::office::wordprocessing {

class Document;

class Picture : public InlineObject {
 public:
  std::string bytes;
  std::string extension;     // "png", "jpeg", "gif", "bmp"
  std::string content_type;  // "image/png", ...
  std::string name;          // the file's name, for the picture's description
  std::int64_t width = 0;    // EMU
  std::int64_t height = 0;
};

// The picture in `bytes`: its kind and size from its header (at 96 dots per
// inch, or the resolution a PNG states). Refused for anything but a PNG,
// JPEG, GIF or BMP picture with a size.
Status ReadPicture(std::string bytes, Picture& picture);

class InlineChart : public InlineObject {
 public:
  InlineChart() : chart(std::make_unique<drawingml::EmbeddedChart>()) {}
  std::unique_ptr<drawingml::EmbeddedChart> chart;
  std::int64_t width = drawingml::kNewChartWidthEmu;
  std::int64_t height = drawingml::kNewChartHeightEmu;
};

// InlineShapes.AddPicture(FileName, LinkToFile:=False, SaveWithDocument:=True,
// Range): the picture replaces the range's content. Refused (and nothing
// changes) for a file that cannot be read or is no picture; the message
// names the file.
Status AddPicture(Document& document, std::u16string_view path, const Span& range, Picture** added = nullptr);

// The program ids AddOLEObject makes a chart for: "Excel.Chart" with any
// version after it ("Excel.Chart.8").
bool IsExcelChartClass(std::string_view class_type);

// InlineShapes.AddOLEObject(ClassType, Link:=False, DisplayAsIcon:=False,
// Range) for an Excel chart: a new chart (its workbook holding "Sheet1")
// no wider than the page's text. Refused for any other class.
Status AddChart(Document& document, std::string_view class_type, const Span& range, InlineChart** added = nullptr);

}  // namespace tabulyx::office::wordprocessing
