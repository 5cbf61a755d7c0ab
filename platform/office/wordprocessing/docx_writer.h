// Saves a Document as a Word document package (.docx, Word's default save
// format whatever the template was):
//
//   /_rels/.rels                      -> word/document.xml, docProps/core.xml, docProps/app.xml
//   /word/document.xml                the body, streamed
//   /word/_rels/document.xml.rels     the template's relationships (ids kept), then ours
//   /word/styles.xml                  the template's styles with the ones added
//   /word/media/imageN.*              pictures (each distinct picture once)
//   /word/charts/chartN.xml           charts -> ../embeddings/Microsoft_Excel_WorksheetN.xlsx
//   the template's other parts as they were (headers, footers, numbering,
//   settings, theme, ...), a theme when the template has none
//
// The same document always gives the same bytes.
#pragma once
#include <string>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/package/package_writer.h"
#include "platform/office/wordprocessing/document.h"

namespace tabulyx::office::wordprocessing {

// Adds the document's parts and relationships; the caller finishes the package.
Status WriteDocx(const Document& document, package::PackageWriter& package);
Status DocxBytes(const Document& document, std::string& bytes, package::PackageOptions options = {});
// Saves to a file that appears only when complete; a failure names the
// path and the reason and leaves an existing file as it was.
Status SaveDocx(const Document& document, std::u16string_view path, bool overwrite,
                package::PackageOptions options = {});

}  // namespace tabulyx::office::wordprocessing
