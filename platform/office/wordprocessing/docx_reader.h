// Reads a Word document or template package (.dotx, .docx; a .dotm or
// .docm too, without its macros) into a new Document, as Documents.Add
// bases a document on a template: its styles, its body (paragraphs with
// their runs and bookmarks; tables and other blocks kept as they stand),
// its section, and every part its main part reaches (headers and footers,
// pictures, numbering, settings, theme) kept for saving.
//
// Legacy binary files (.doc, .dot) are refused with a message that says so.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/wordprocessing/document.h"

namespace tabulyx::office::wordprocessing {

Status ReadDocx(std::string bytes, std::unique_ptr<Document>& document);
// A failure names the file.
Status ReadDocxFile(std::u16string_view path, std::unique_ptr<Document>& document);

}  // namespace tabulyx::office::wordprocessing
