// Report texts (formatted: an XHTML fragment) as the plain text of a slide
// title, and the size a title is shown at.
#pragma once
#include <string>
#include <string_view>

#include "excel/export_callbacks.h"

namespace tabulyx::powerpoint {

// The text without its mark-up (the export object's GetTextFromHTML), its
// line breaks ("<br/>" and the like) kept as line breaks ("\v").
std::u16string SlideText(std::u16string_view html, excel::ExportCallbacks& exporter);

// The size of a title of `length` characters, so that it fits its
// placeholder: up to 50 characters 32 points, up to 100 28, up to 200 20,
// longer 16.
double TitleFontSize(size_t length);

}  // namespace tabulyx::powerpoint
