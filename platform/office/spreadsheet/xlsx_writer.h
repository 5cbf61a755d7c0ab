// Writes a Workbook as an Excel workbook package (.xlsx):
//
//   /_rels/.rels                      -> xl/workbook.xml, docProps/core.xml, docProps/app.xml
//   /xl/workbook.xml                  sheets, defined names
//   /xl/_rels/workbook.xml.rels       -> worksheets/sheetN.xml, styles.xml, sharedStrings.xml, theme/theme1.xml
//   /xl/worksheets/sheetN.xml         streamed, one pass over the cells
//   /xl/drawings/drawingN.xml         a sheet's chart objects -> charts/chartN.xml
//   /xl/styles.xml  /xl/sharedStrings.xml  /xl/theme/theme1.xml
//   /docProps/core.xml  /docProps/app.xml
//
// Time and memory grow linearly with the cells; the same workbook always
// gives the same bytes.
#pragma once
#include <string>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/package/package_writer.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::spreadsheet {

// Adds the workbook's parts and relationships to `package`; the caller
// finishes the package. Refused: a workbook without sheets.
Status WriteXlsx(const Workbook& workbook, package::PackageWriter& package);
// The package's bytes.
Status XlsxBytes(const Workbook& workbook, std::string& bytes, package::PackageOptions options = {});
// Saves to a file that appears only when complete; a failure names the path
// and the reason and leaves an existing file as it was.
Status SaveXlsx(const Workbook& workbook, std::u16string_view path, bool overwrite,
                package::PackageOptions options = {});

}  // namespace tabulyx::office::spreadsheet
