/*
 * Joins the texts of a line's runs in order, dropping their fonts.
 */
#include "platform/office/richtext/rich_text.h"

namespace tabulyx::office {

std::u16string RichTextLine::PlainText() const {
  std::u16string text;
  for (const RichTextRun& run : runs) text += run.text;
  return text;
}

}  // namespace tabulyx::office
