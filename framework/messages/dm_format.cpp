// Message formatting with its fallbacks, and error reporting.
#include "framework/messages/dm_format.h"

#include <cstdio>

#include "framework/messages/insert_formatter.h"
#include "platform/resources/string_table.h"
#include "platform/com/bstr.h"
#include "platform/language/language.h"

namespace tabulyx::framework {
namespace {

// Formats one unsigned value with snprintf into a fixed buffer and widens the result.
std::u16string Printf(const char* format, unsigned value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return com::Widen(buffer);
}

}  // namespace

// Prefers the system's text; otherwise an interface-defined failure whose low word is at least
// 0x200 is shown as an IDispatch error number (0x80040201 gives 'IDispatch error #1'), and
// anything else as its hex code.
std::u16string StandardDescription(com::HRESULT hr) {
  std::u16string text = com::SystemMessageText(hr);
  if (!text.empty()) return text;
  const auto code = static_cast<std::uint32_t>(hr);
  const bool interface_defined = ((code >> 16) & 0x1FFF) == 4;  // FACILITY_ITF
  if (com::Failed(hr) && interface_defined && (code & 0xFFFF) >= 0x200)
    return Printf("IDispatch error #%u", (code & 0xFFFF) - 0x200);
  return Printf("%#08X", code);
}

CDMFormat::CDMFormat(const MessageModule& module, std::uint16_t language, com::HRESULT hr)
    : module_(module), language_(language), hr_(hr) {}

// Always reports no match, so Format goes straight to the module's string table.
bool CDMFormat::FormatFromMessageTable(std::uint32_t, std::uint16_t, const Inserts&, std::u16string&) {
  return false;
}

// Tried in order: the message table in the object's language, then in language 0, then the module
// string for the user's language with the inserts filled in. An id with none of these, or a
// pattern that formats to empty, gets a text naming the id in hex.
void CDMFormat::Format(std::uint32_t id, const Inserts& inserts) {
  std::u16string text;
  if (FormatFromMessageTable(id, language_, inserts, text) ||
      (language_ != 0 && FormatFromMessageTable(id, 0, inserts, text))) {
    text_ = std::move(text);
    return;
  }
  if (const std::u16string* pattern = res::FindModuleString(module_.module, id, lang::UserLanguage())) {
    text_ = FormatInserts(*pattern, inserts);
    if (!text_.empty()) return;
  }
  text_ = Printf("Unable to format message, ID: 0x%08x", id);
}

void CDMFormat::FormatWithError(const CDMComError& failure, std::uint32_t id, const Inserts& inserts) {
  Format(id, inserts);
  hr_ = failure.hr();
  std::u16string description;
  // The description comes from the failure's own error info, then the thread's current one, then
  // the standard text for the code; it is appended after a colon only if one was found.
  if (failure.info()) description = failure.info()->description;
  if (description.empty()) {
    if (auto current = com::PeekErrorInfo()) description = current->description;
  }
  if (description.empty()) description = StandardDescription(failure.hr());
  if (!description.empty()) {
    text_ += u": ";
    text_ += description;
  }
}

const std::u16string& CDMFormat::GetText() {
  // Empty text falls back to a message computed once from hr_ and cached: the system text for a
  // failure (or its hex code), or a generic text naming the module for a success code.
  if (!text_.empty()) return text_;
  if (fallback_.empty()) {
    if (com::Failed(hr_)) {
      fallback_ = com::SystemMessageText(hr_);
      if (fallback_.empty()) fallback_ = Printf("WIN32 error 0x%08x", static_cast<unsigned>(hr_));
    } else {
      fallback_ = u"Unspecified error in module: " + com::Widen(module_.module);
    }
  }
  return fallback_;
}

// The error info carries the module's interface id and its ProgID as source.
void ReportError(const MessageModule& module, const std::u16string& text) {
  auto info = std::make_shared<com::ErrorInfo>();
  info->interface_id = module.iid;
  info->source = module.prog_id;
  info->description = text;
  com::SetErrorInfo(std::move(info));
}

}  // namespace tabulyx::framework
