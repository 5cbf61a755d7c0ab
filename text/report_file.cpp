// Saving the report: UTF-16 little-endian with a byte-order mark.
#include "text/report_file.h"

#include <bit>
#include <cstdio>

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/fs/files.h"
#include "tables_xml/render_error.h"

namespace tabulyx::text {

using tables_xml::InQuotes;
using tables_xml::RaiseRenderError;
namespace {

// Source name carried by every save error, whether the destination is empty or the write fails.
constexpr std::u16string_view kSaveSource = u"CFileOps::Save";

// Uses the system's message for the code when it has a non-empty one; otherwise it writes the code
// as eight hex digits, so 0x80070005 gives "error 0x80070005".
std::u16string FailureText(com::HRESULT hr) {
  const char16_t* message = com::SystemMessageText(hr);
  if (message != nullptr && *message != 0) return message;
  char code[32];
  std::snprintf(code, sizeof code, "error 0x%08X", static_cast<unsigned>(hr));
  return com::Widen(code);
}

}  // namespace

// Each code unit goes low byte first, so U+20AC becomes AC 20, and a surrogate pair passes through
// as two units; the reserve covers the mark's two bytes plus two per unit.
std::string EncodeUtf16Le(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(2 + 2 * text.size());
  bytes += '\xFF';
  bytes += '\xFE';
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

void SaveReport(std::u16string_view text, const TextSettings& settings) {
  // Checked before any write, so an empty destination never reaches the file layer.
  if (settings.destination.empty()) {
    RaiseRenderError(kSaveSource, u"The report cannot be saved: no destination file was given");
  }
  com::HRESULT hr;
  if constexpr (std::endian::native == std::endian::little) {
    // The text in memory already is UTF-16LE: write it as it stands.
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    hr = fs::WriteFileReplacing(settings.destination, {std::string_view("\xFF\xFE", 2), bytes},
                                settings.overwrite_output);
  } else {
    // A big-endian host swaps each unit into a new buffer that already starts with the mark.
    hr = fs::WriteFileReplacing(settings.destination, EncodeUtf16Le(text), settings.overwrite_output);
  }
  if (com::Failed(hr)) {
    RaiseRenderError(kSaveSource, u"The report cannot be saved to " + InQuotes(settings.destination) + u": " +
                                      FailureText(hr));
  }
}

}  // namespace tabulyx::text
