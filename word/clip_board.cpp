// The renderer's HTML clipboard writer.
#include "word/clip_board.h"

#include <cstdio>

#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/html_format.h"
#include "platform/com/bstr.h"

namespace tabulyx::word {
namespace {

// StartFragment and EndFragment are taken at the first byte of these markers, so both offsets
// point at the marker comments rather than at the fragment text between them.
constexpr char kStartMarker[] = "<!--StartFragment -->";
constexpr char kEndMarker[] = "<!--EndFragment -->";

// Writes `value` as ten digits over the zeros after the first `field`.
void Fill(std::string& payload, std::string_view field, size_t value) {
  const size_t at = payload.find(field);
  char digits[16];
  // "%010zu" pads to exactly ten digits, matching the ten zeros in the header, so the replacement
  // keeps the header's length; 1234 becomes "0000001234".
  std::snprintf(digits, sizeof digits, "%010zu", value);
  payload.replace(at + field.size(), 10, digits);
}

}  // namespace

std::string ClipBoardPayload(std::u16string_view fragment, std::u16string_view start_context,
                             std::u16string_view end_context) {
  std::string payload =
      "Version:1.0\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\nStartFragment:0000000000\r\n"
      "EndFragment:0000000000\r\n";
  // Offsets are read while the parts are appended after the fixed-length header. Filling the
  // digits later changes no length, so every offset measured here stays right.
  const size_t start_html = payload.size();
  payload += com::Narrow(start_context);
  const size_t start_fragment = payload.size();
  payload += kStartMarker;
  payload += com::Narrow(fragment);
  const size_t end_fragment = payload.size();
  payload += kEndMarker;
  payload += com::Narrow(end_context);
  Fill(payload, "StartHTML:", start_html);
  // EndHTML is the whole payload's byte length, read only after the end context is appended.
  Fill(payload, "EndHTML:", payload.size());
  Fill(payload, "StartFragment:", start_fragment);
  Fill(payload, "EndFragment:", end_fragment);
  return payload;
}

void CopyHtmlToClipboard(std::u16string_view fragment, std::u16string_view start_context,
                         std::u16string_view end_context) {
  clipboard::Clipboard& board = clipboard::ProcessClipboard();
  // Static, so the format is registered on the first call and the same id is reused afterwards.
  static const clipboard::FormatId format = board.RegisterFormat(clipboard::kHtmlFormatName);
  std::optional<clipboard::Session> session = board.Open();
  if (!session) return;
  // Emptied before SetData, so earlier formats are not left beside the new payload.
  session->Empty();
  session->SetData(format, ClipBoardPayload(fragment, start_context, end_context));
}

}  // namespace tabulyx::word
