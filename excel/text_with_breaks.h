// Report texts (formatted: an XHTML fragment) as plain text for an Office
// host that shows line breaks: a slide title, a document's title page.
#pragma once
#include <string>
#include <string_view>

#include "excel/export_callbacks.h"

namespace tabulyx::excel {

// The text without its mark-up (the export object's GetTextFromHTML), its
// line breaks ("<br/>" and the like) kept as line breaks ("\v"), which the
// mark-up's text alone would run together ("study<br/>UK" as "studyUK").
std::u16string TextWithBreaks(std::u16string_view html, ExportCallbacks& exporter);

}  // namespace tabulyx::excel
