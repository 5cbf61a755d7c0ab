// The export's style sheet: what the pages use or link to, and the file written next to the output.
#pragma once
#include <string>
#include <string_view>

#include "html/html_error.h"
#include "html/render_settings.h"
#include "html/style_sheet.h"

namespace tabulyx::html {

// A sheet file to write next to the output; no file when `name` is empty.
struct SheetFile {
  std::u16string name;
  std::u16string text;
};

// Prepares the sheet before rendering. `css_location` becomes the path of
// the chosen custom sheet (`custom_css` inside that folder), or empty when
// that file does not exist or no custom sheet is chosen while it names a
// folder. When pages link to a sheet rather than embed it, reads the
// sheet's text into `file` and names the file: `custom_css`, else
// "Tabulyx <style name>.css", which then also becomes `css_location` (the
// link target). Fails as GetCss does; `file` is then left empty.
HtmlStatus PrepareSheet(RenderSettings& settings, const SheetResourceLookup& lookup, SheetFile& file);

// Writes `file` (UTF-8) into the folder of `destination`, unless something
// of that name is already there: an existing sheet is never replaced. A
// failed write fails with its code and message 2009 (no inserts).
HtmlStatus WriteSheetFile(std::u16string_view destination, const SheetFile& file);

}  // namespace tabulyx::html
