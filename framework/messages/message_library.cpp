// Message library lookup with its language fallbacks.
#include "framework/messages/message_library.h"

#include <cstdio>

#include "framework/messages/insert_formatter.h"
#include "platform/com/bstr.h"
#include "platform/com/locale_numbers.h"
#include "platform/fs/files.h"
#include "platform/language/language.h"
#include "platform/registry/registry_facade.h"

namespace tabulyx::framework {
namespace {

constexpr LANGID kEnglishUs = 1033;
constexpr LANGID kInvariantPrimary = 0x7F;
constexpr size_t kMaxFolder = 260;

// A language id holds its primary language in the low 10 bits and its sub-language above them:
// 1033 (0x0409) has primary 0x09 and sub-language 1.
LANGID PrimaryLanguage(LANGID id) { return id & 0x3FF; }
LANGID SubLanguage(LANGID id) { return id >> 10; }

// Messages are user interface: the thread's and the user's language are the
// user's language as decided for every text (TABULYX_LANG, LC_ALL,
// LC_MESSAGES, LANG); the system default is the process locale.
LANGID ThreadLanguage() { return lang::UserLanguageId(); }
LANGID UserDefaultLanguage() { return lang::UserLanguageId(); }
LANGID SystemDefaultLanguage() {
  // The low 16 bits of the locale id are its language id.
  return static_cast<LANGID>(com::ResolveLcid(com::LOCALE_SYSTEM_DEFAULT) & 0xFFFF);
}

}  // namespace

// ---- CQvMsgLibrary -------------------------------------------------------

std::u16string CQvMsgLibrary::FileName(LANGID language) {
  char name[32];
  // A 16-bit language gives at most four hex digits, so the name fits the buffer: 1033 becomes
  // "qvMsg0409.dll".
  std::snprintf(name, sizeof name, "qvMsg%04x.dll", language);
  return com::Widen(name);
}

CQvMsgLibrary::CQvMsgLibrary(const std::u16string& folder, LANGID language) {
  if (folder.empty()) return;
  std::string bytes;
  if (!fs::ReadFile(fs::Join(folder, FileName(language)), bytes)) return;
  std::string_view text = bytes;
  // A UTF-8 byte order mark is dropped before the text is widened and parsed.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  table_ = res::StringTable::Parse(com::Widen(text));
}

std::optional<std::u16string> CQvMsgLibrary::GetMessage(std::uint32_t id, size_t max_length) const {
  if (!table_) return std::nullopt;
  const std::u16string* text = table_->Find(id);
  if (!text) return std::nullopt;
  // Longer messages are cut to `max_length` characters, which defaults to 4095.
  return text->substr(0, max_length);
}

// ---- CQvMsgLang ----------------------------------------------------------

LANGID CQvMsgLang::Normalise(LANGID requested) {
  if (PrimaryLanguage(requested) == kInvariantPrimary) return kEnglishUs;
  if (PrimaryLanguage(requested) != 0) return requested;
  // A neutral primary language is chosen by its sub-language: 0x0400 gives the user default,
  // 0x0800 the system default, and 0 the thread language.
  switch (SubLanguage(requested)) {
    case 1: return UserDefaultLanguage();    // SUBLANG_DEFAULT
    case 2: return SystemDefaultLanguage();  // SUBLANG_SYS_DEFAULT
    default: return ThreadLanguage();
  }
}

CQvMsgLang::CQvMsgLang(LANGID requested) {
  LANGID language = Normalise(requested);
  // A request for 0x0807 tries 0x0807, then 0x07, then the thread, user and system languages, then
  // 1033; a candidate already in the list is skipped.
  for (LANGID candidate : {language, PrimaryLanguage(language), ThreadLanguage(), UserDefaultLanguage(),
                           SystemDefaultLanguage(), kEnglishUs}) {
    bool seen = false;
    for (LANGID l : languages_) seen = seen || l == candidate;
    if (!seen) languages_.push_back(candidate);
  }
}

// ---- CQvMsgFactory -------------------------------------------------------

CQvMsgFactory& CQvMsgFactory::Instance() {
  // The factory is created on first use, and every later call returns the same one.
  static CQvMsgFactory factory(&CQvMsgFactory::LibraryFolder);
  return factory;
}

std::u16string CQvMsgFactory::LibraryFolder() {
  registry::RegistryFacade facade;
  registry::Key key;
  if (facade.OpenKey(registry::Root::LocalMachine, u"SOFTWARE\\Quelvane\\Common\\Qv Messages", registry::KEY_READ,
                     key) != 0)
    return {};
  std::u16string folder;
  // A failed registry call, or a folder longer than 260 characters, gives an empty folder, so
  // every library loads without messages.
  if (facade.QueryString(key, u"Location", folder) != 0 || folder.size() > kMaxFolder) return {};
  return folder;
}

std::shared_ptr<const CQvMsgLibrary> CQvMsgFactory::GetLibrary(LANGID language) {
  // The lock stays held while a missing library is read from disk, so each language is loaded only
  // once even with concurrent callers.
  std::lock_guard lock(mutex_);
  auto it = libraries_.find(language);
  if (it != libraries_.end()) return it->second;
  auto library = std::make_shared<const CQvMsgLibrary>(folder_lookup_(), language);
  // A library without messages is cached as well, so a missing file is not looked for again until
  // Clear.
  libraries_.emplace(language, library);
  return library;
}

std::optional<std::u16string> CQvMsgFactory::GetMessage(LANGID requested, std::uint32_t id) {
  const CQvMsgLang fallbacks(requested);
  for (LANGID language : fallbacks.languages()) {
    // Libraries are created lazily, only up to the first language that has the message.
    if (auto text = GetLibrary(language)->GetMessage(id)) return text;
  }
  return std::nullopt;
}

void CQvMsgFactory::Clear() {
  std::lock_guard lock(mutex_);
  // Libraries already handed out stay alive through their shared pointers.
  libraries_.clear();
}

// ---- CDMError ------------------------------------------------------------

bool CDMError::FormatFromMessageTable(std::uint32_t id, std::uint16_t language, const Inserts& inserts,
                                      std::u16string& text) {
  auto message = CQvMsgFactory::Instance().GetMessage(language, id);
  // Returns false when no language in the fallback order has the id.
  if (!message) return false;
  text = FormatInserts(*message, inserts);
  return true;
}

std::unique_ptr<CDMFormat> NewMessage(const MessageModule& module, com::HRESULT hr) {
  if (module.message_library) return std::make_unique<CDMError>(module, 0, hr);
  return std::make_unique<CDMFormat>(module, 0, hr);
}

}  // namespace tabulyx::framework
