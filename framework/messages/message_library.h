// The localised message libraries of the wider product, which Webwright asks
// before its own string table: one file per language, "qvMsg%04x.dll" in the
// folder named by the registry, holding a message table. A missing library
// is not an error: the messages then come from the string table.
//
// Our message library is a UTF-8 text file in the string table format
// (lines "ID<TAB>TEXT", '#' comments, \n \r \t \\ escapes); the name keeps
// the product's ".dll" so installations stay compatible by name.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/messages/dm_format.h"
#include "platform/resources/string_table.h"

namespace tabulyx::framework {

using LANGID = std::uint16_t;

// One loaded message library for one language (possibly without messages).
class CQvMsgLibrary {
 public:
  // Loads "qvMsg%04x.dll" for `language` from `folder`; an empty folder or a
  // file that cannot be read or parsed gives a library without messages.
  CQvMsgLibrary(const std::u16string& folder, LANGID language);
  // The message text, at most `max_length` characters; nullopt when absent.
  std::optional<std::u16string> GetMessage(std::uint32_t id, size_t max_length = 4095) const;
  bool loaded() const { return table_.has_value(); }

  // The file name for a language: "qvMsg0409.dll".
  static std::u16string FileName(LANGID language);

 private:
  std::optional<res::StringTable> table_;
};

// The languages to try for a request, in order, each once.
class CQvMsgLang {
 public:
  explicit CQvMsgLang(LANGID requested);
  const std::vector<LANGID>& languages() const { return languages_; }

  // The language a request stands for: the invariant language becomes
  // 1033; a neutral one the user default, system default or thread language
  // by its sub-language.
  static LANGID Normalise(LANGID requested);

 private:
  std::vector<LANGID> languages_;
};

// The process-wide cache of libraries by language, guarded by a lock; a
// library once created (also a failed one) is kept until the process ends.
class CQvMsgFactory {
 public:
  // The process's factory, finding libraries in LibraryFolder().
  static CQvMsgFactory& Instance();
  // A factory finding libraries in the folder `folder_lookup` names.
  explicit CQvMsgFactory(std::function<std::u16string()> folder_lookup) : folder_lookup_(std::move(folder_lookup)) {}

  // The library of `language`, created on first request.
  std::shared_ptr<const CQvMsgLibrary> GetLibrary(LANGID language);
  // The message `id` in the first language of the fallback order that has it.
  std::optional<std::u16string> GetMessage(LANGID requested, std::uint32_t id);

  // Forgets every library (tests, or after the installation changed).
  void Clear();
  // Where the libraries are looked for: the registry value "Location" of
  // HKEY_LOCAL_MACHINE\SOFTWARE\Quelvane\Common\Qv Messages (read through
  // the registry facade); empty when there is none.
  static std::u16string LibraryFolder();

 private:
  std::function<std::u16string()> folder_lookup_;
  std::mutex mutex_;
  std::map<LANGID, std::shared_ptr<const CQvMsgLibrary>> libraries_;
};

// A message that asks the message library first (Webwright).
class CDMError : public CDMFormat {
 public:
  using CDMFormat::CDMFormat;

 protected:
  bool FormatFromMessageTable(std::uint32_t id, std::uint16_t language, const Inserts& inserts,
                              std::u16string& text) override;
};

// A new message object for a module: CDMError when the module consults the
// message library, CDMFormat otherwise.
std::unique_ptr<CDMFormat> NewMessage(const MessageModule& module, com::HRESULT hr);

}  // namespace tabulyx::framework
