// Saving the report: UTF-16 little-endian with a byte-order mark, written in one piece.
#pragma once
#include <string>
#include <string_view>

#include "text/text_settings.h"

namespace tabulyx::text {

// `text` as UTF-16LE bytes behind the byte-order mark FF FE. Never fails.
std::string EncodeUtf16Le(std::u16string_view text);

// Writes `text` to the destination, replacing an existing file only when
// OverwriteOutput is on; a failed write leaves an existing file untouched.
// Throws script::ScriptError naming the path and the failure.
void SaveReport(std::u16string_view text, const TextSettings& settings);

}  // namespace tabulyx::text
