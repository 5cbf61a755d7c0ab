// Formatting of a load failure through the caller's message formatter.
#include "document/load_error.h"

#include "framework/messages/dm_format.h"

namespace tabulyx::document {

void FormatLoadError(const LoadError& error, framework::CDMFormat& format) {
  std::u16string detail = error.reader_text;
  if (error.cause) {
    format.Format(error.cause->id, error.cause->inserts);
    detail = format.GetText();
  }
  format.Format(kMessageParseFailed, {detail});
}

}  // namespace tabulyx::document
