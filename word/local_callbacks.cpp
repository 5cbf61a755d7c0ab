/*
 * Carries out the export callbacks locally. Numbers are parsed in the LCID last set, which is the
 * system default until then; HTML is turned into text through a document this object keeps; and
 * clipboard copies go to the renderer's own writer.
 */
#include "word/local_callbacks.h"

#include "framework/office/html_plain_text.h"
#include "framework/office/locale_number.h"
#include "word/clip_board.h"

namespace tabulyx::word {

com::Variant LocalCallbacks::ConvertLocaleStringToDouble(const std::u16string& text) {
  return framework::ConvertLocaleStringToDouble(text, static_cast<com::LCID>(lcid_));
}

void LocalCallbacks::CopyHtmlToClipboard(const std::u16string& html) { word::CopyHtmlToClipboard(html); }

std::u16string LocalCallbacks::GetTextFromHtml(const std::u16string& html) {
  return framework::TextFromHtml(html, text_document_);
}

}  // namespace tabulyx::word
