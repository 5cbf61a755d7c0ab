/*
 * Builds an .xlsx package from a Workbook by registering relationships and adding parts to a
 * PackageWriter. WriteXlsx first adds the package and workbook relationships, then writes
 * workbook.xml with the sheet relationship ids. After that it adds the worksheets, styles, shared
 * strings, theme and document properties. AddWorksheets assigns drawing numbers and relationship
 * ids up front and feeds rich cells to the shared string table. It then writes and compresses the
 * sheets on worker threads, and adds each sheet, after its drawing and charts, in sheet order.
 * XlsxBytes and SaveXlsx wrap WriteXlsx, with a memory sink or with a file that is committed only
 * when the write succeeds.
 */
#include "platform/office/spreadsheet/xlsx_writer.h"

#include "platform/com/bstr.h"
#include "platform/office/drawingml/chart_anchor.h"
#include "platform/office/drawingml/chart_part_writer.h"
#include "platform/office/drawingml/theme_part.h"
#include "platform/office/package/document_properties.h"
#include "platform/office/package/package_file.h"
#include "platform/office/package/relationships.h"
#include "platform/office/spreadsheet/styles_part.h"
#include "platform/office/spreadsheet/workbook_parts.h"
#include "platform/office/spreadsheet/worksheet_part.h"
#include "platform/parallel/ordered_work.h"

namespace tabulyx::office::spreadsheet {
namespace {

// The package's office-document relationship prefix followed by `type`, e.g. "worksheet" or
// "styles".
std::string Relationship(std::string_view type) { return std::string(package::kOfficeDocumentRelationships) + std::string(type); }

// Number 2 gives "/xl/drawings/drawing2.xml", the same part that AddWorksheets targets as
// "../drawings/drawing2.xml" from the sheet, so both must use the same number.
std::string DrawingPartName(int number) { return "/xl/drawings/drawing" + std::to_string(number) + ".xml"; }

// The drawing part `drawing_number` of a sheet's chart objects and their
// chart parts ("/xl/charts/chartN.xml", numbered across the workbook).
Status AddCharts(const Worksheet& sheet, int drawing_number, int& chart_number, package::PackageWriter& package) {
  const std::string drawing = DrawingPartName(drawing_number);
  std::vector<drawingml::ChartFrame> frames;
  for (const ChartObject& object : sheet.charts()) {
    // `chart_number` is shared across sheets and pre-incremented, so the workbook's first chart is
    // chart1 and no number repeats.
    const std::string number = std::to_string(++chart_number);
    drawingml::ChartFrame frame;
    // The first frame gets id 2, the second id 3.
    frame.id = static_cast<int>(frames.size()) + 2;  // 1 is the drawing itself, as Excel numbers them
    // The fallback counts all frames on this sheet, so an unnamed second chart is "Chart 2" even
    // when the first chart has a name.
    frame.name = object.placement.name.empty() ? "Chart " + std::to_string(frames.size() + 1) : object.placement.name;
    // The relationship runs from the drawing part to the chart part; its id is kept in the frame
    // so the drawing XML can point at the chart.
    frame.chart_relationship_id =
        package.AddRelationship(drawing, drawingml::kChartRelationshipType, "../charts/chart" + number + ".xml");
    frame.left = object.placement.left;
    frame.top = object.placement.top;
    frame.width = object.placement.width;
    frame.height = object.placement.height;
    frames.push_back(std::move(frame));
    // Each chart part is added as its frame is built; the drawing part is added only after the
    // loop, once every frame is known.
    TABULYX_RETURN_IF_FAILED(package.AddPart("/xl/charts/chart" + number + ".xml", drawingml::kChartContentType,
                                             drawingml::ChartPartXml(object.chart)));
  }
  // Anchored to the cells under the corners, so the charts move and size
  // with them as Excel's chart objects do.
  drawingml::SheetGeometry geometry;
  // ColumnPixels takes 1-based columns, while the geometry passes 0-based ones; the factor 0.75
  // turns pixels into points (72 per 96), e.g. 64 px becomes 48 pt.
  geometry.column_width = [&sheet](int column) { return sheet.ColumnPixels(column + 1) * 0.75; };
  // The row is shifted from the geometry's 0-based index to RowHeight's 1-based one.
  geometry.row_height = [&sheet](int row) { return sheet.RowHeight(row + 1); };
  return package.AddPart(drawing, drawingml::kDrawingContentType, drawingml::DrawingPartXml(frames, &geometry));
}

// Index 0 gives "/xl/worksheets/sheet1.xml", the part that WriteXlsx's relationship
// "worksheets/sheet1.xml" targets.
std::string WorksheetPartName(size_t index) { return "/xl/worksheets/sheet" + std::to_string(index + 1) + ".xml"; }

// A worksheet part, written and compressed (on any thread).
struct CompressedSheet {
  // `hr` records a write or compression failure, which the in-order consumer turns into a Status;
  // `item` holds the compressed part.
  com::HRESULT hr = com::S_OK;
  package::CompressedItem item;
};

// The worksheet parts with their drawings and charts, in sheet order. The
// sheets are written and compressed on the worker threads, each into
// memory (they only read the workbook), and added to the package in turn.
Status AddWorksheets(const Workbook& workbook, SharedStringTable& strings, package::PackageWriter& package) {
  const size_t count = workbook.worksheet_count();
  // The ids of the sheets' drawing relationships first: a sheet's part
  // names its drawing.
  std::vector<WorksheetPartOptions> options(count);
  // 0 marks a sheet without charts; drawings are numbered from 1 over the charted sheets only,
  // e.g. charts on sheets 1 and 3 give drawings 1 and 2.
  std::vector<int> drawing_numbers(count, 0);
  int drawings = 0;
  for (size_t i = 0; i < count; ++i) {
    // Only the active sheet is marked selected.
    options[i].selected = i == workbook.active_sheet();
    if (workbook.worksheet(i).charts().empty()) continue;
    drawing_numbers[i] = ++drawings;
    // The id must exist before the worker writes the sheet, because the sheet's XML names it; it
    // is registered here, on one thread, before any worker runs.
    options[i].drawing_relationship = package.AddRelationship(
        WorksheetPartName(i), drawingml::kDrawingRelationshipType,
        "../drawings/drawing" + std::to_string(drawings) + ".xml");
  }
  // Rich cells are added on this thread, in sheet order, before the workers share `strings`.
  for (size_t i = 0; i < count; ++i) strings.AddRichCells(workbook.worksheet(i));

  // Each worker makes its own Deflater at this level.
  const int level = package.compression_level();
  // Holds the first failure; the consumer returns false to stop the run, and the status is
  // returned as it stands.
  Status status;
  // Shared by the AddCharts calls; the consumer runs in sheet order, so chart numbers follow the
  // sheets.
  int charts = 0;
  parallel::RunInOrder<CompressedSheet>(
      count, parallel::WorkerThreads(),
      [&](size_t i) {
        CompressedSheet sheet;
        package::Deflater deflater(level);
        // Finish runs only after a successful write, so `hr` keeps the first failure.
        sheet.hr = WriteWorksheetPart(workbook.worksheet(i), options[i], strings, deflater);
        if (com::Succeeded(sheet.hr)) sheet.hr = deflater.Finish(sheet.item);
        return sheet;
      },
      [&](size_t i, CompressedSheet& sheet) {
        // A sheet's drawing and charts go in before its worksheet part; a chart failure stops the
        // run before that part is added.
        if (drawing_numbers[i] != 0) {
          status = AddCharts(workbook.worksheet(i), drawing_numbers[i], charts, package);
          if (!status.ok()) return false;
        }
        if (com::Failed(sheet.hr)) {
          status = Status::Failure(sheet.hr, "Cannot write the sheet \"" + workbook.worksheet(i).name() +
                                                 "\": " + ReasonText(sheet.hr));
          return false;
        }
        // The already compressed bytes are added without compressing them again.
        status = package.AddCompressedPart(WorksheetPartName(i), kWorksheetContentType, sheet.item);
        return status.ok();
      });
  return status;
}

}  // namespace

Status WriteXlsx(const Workbook& workbook, package::PackageWriter& package) {
  // This check comes before any relationship is added, so a refused workbook leaves the package
  // untouched.
  if (workbook.worksheet_count() == 0) {
    return Status::Failure(com::E_INVALIDARG, "A workbook needs at least one worksheet to be saved");
  }
  constexpr std::string_view kWorkbook = "/xl/workbook.xml";
  package.AddRelationship("/", Relationship("officeDocument"), "xl/workbook.xml");
  package::AddDocumentPropertiesRelationships(package);

  // The ids, in sheet order, let each sheet entry of workbook.xml point at its part; `i + 1`
  // matches WorksheetPartName.
  std::vector<std::string> sheet_relationships;
  for (size_t i = 0; i < workbook.worksheet_count(); ++i) {
    sheet_relationships.push_back(
        package.AddRelationship(kWorkbook, Relationship("worksheet"), "worksheets/sheet" + std::to_string(i + 1) + ".xml"));
  }
  package.AddRelationship(kWorkbook, Relationship("styles"), "styles.xml");
  package.AddRelationship(kWorkbook, Relationship("sharedStrings"), "sharedStrings.xml");
  package.AddRelationship(kWorkbook, drawingml::kThemeRelationshipType, "theme/theme1.xml");

  TABULYX_RETURN_IF_FAILED(package.AddPart(kWorkbook, kWorkbookContentType, WorkbookPartXml(workbook, sheet_relationships)));
  // The table starts from the workbook's strings and is filled further by AddWorksheets.
  SharedStringTable strings(workbook.strings());
  TABULYX_RETURN_IF_FAILED(AddWorksheets(workbook, strings, package));
  TABULYX_RETURN_IF_FAILED(package.AddPart("/xl/styles.xml", kStylesContentType, StylesPartXml(workbook)));
  // Added only after AddWorksheets, once every sheet has gone through the table.
  TABULYX_RETURN_IF_FAILED(package.AddPart("/xl/sharedStrings.xml", kSharedStringsContentType, SharedStringsPartXml(strings)));
  TABULYX_RETURN_IF_FAILED(
      package.AddPart("/xl/theme/theme1.xml", drawingml::kThemeContentType, drawingml::ThemePartXml()));
  return package::AddDocumentProperties(package);
}

Status XlsxBytes(const Workbook& workbook, std::string& bytes, package::PackageOptions options) {
  // The package is written into memory and copied out only after Finish succeeds; on failure
  // `bytes` is left unchanged.
  xml::StringSink sink;
  package::PackageWriter package(sink, options);
  TABULYX_RETURN_IF_FAILED(WriteXlsx(workbook, package));
  TABULYX_RETURN_IF_FAILED(package.Finish());
  bytes = sink.Utf8();
  return {};
}

Status SaveXlsx(const Workbook& workbook, std::u16string_view path, bool overwrite, package::PackageOptions options) {
  package::PackageFile file;
  TABULYX_RETURN_IF_FAILED(file.Open(path, overwrite, options));
  // The failure keeps its code and gains the path in its message.
  if (Status written = WriteXlsx(workbook, file.writer()); !written.ok()) {
    // The unfinished file is discarded with `file`.
    return Status::Failure(written.code(), "Cannot save \"" + com::Narrow(path) + "\": " + written.message());
  }
  // Only Commit makes the file appear at `path`.
  return file.Commit();
}

}  // namespace tabulyx::office::spreadsheet
