// Resolving the export's style sheet and writing its file.
#include "html/sheet_file.h"

#include "html/enum_names.h"
#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/fs/files.h"

namespace tabulyx::html {
namespace {

// Outside an export, css_location may name the folder the custom sheets
// are chosen from; only a chosen sheet inside it is a sheet to read.
void ResolveCssLocation(RenderSettings& s) {
  if (s.css_location.empty()) return;
  if (!s.custom_css.empty()) {
    s.css_location = fs::Join(s.css_location, s.custom_css);
    if (!fs::Exists(s.css_location)) s.css_location.clear();
  } else if (fs::IsDirectory(s.css_location)) {
    s.css_location.clear();
  }
}

}  // namespace

HtmlStatus PrepareSheet(RenderSettings& s, const SheetResourceLookup& lookup, SheetFile& file) {
  file = SheetFile{};
  ResolveCssLocation(s);
  // Embedded sheets are read by the renderer itself; a custom sheet that
  // was not found is only linked to by its name.
  if (s.embed_css || (!s.custom_css.empty() && s.css_location.empty())) return std::nullopt;
  std::u16string text;
  if (HtmlStatus failure = GetCss(s.presentation_style, s.css_location, lookup, text)) return failure;
  if (!s.custom_css.empty()) {
    file.name = s.custom_css;
  } else {
    file.name = u"Tabulyx " + EnumNameOf(u"PresentationStyle", s.presentation_style) + u".css";
    s.css_location = file.name;
  }
  file.text = std::move(text);
  return std::nullopt;
}

HtmlStatus WriteSheetFile(std::u16string_view destination, const SheetFile& file) {
  if (file.name.empty()) return std::nullopt;
  // Only ever next to the output: a name with folders in it (a "../" in
  // CustomCss) must not place the file anywhere else.
  std::u16string path = fs::Join(fs::FolderPart(destination), fs::FileTitle(file.name));
  if (fs::Exists(path)) return std::nullopt;
  com::HRESULT hr = fs::WriteFileReplacing(path, com::Narrow(file.text), /*overwrite=*/false);
  // Another export may have written the same sheet meanwhile.
  if (hr == com::HresultFromWin32(com::win32::ERROR_FILE_EXISTS)) return std::nullopt;
  if (com::Failed(hr)) return HtmlError{hr, kMsgSheetExportFailed, {}};
  return std::nullopt;
}

}  // namespace tabulyx::html
