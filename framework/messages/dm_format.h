// Numbered messages: CDMFormat builds one message from a string table id and
// its inserts, optionally followed by ": " and the description of a caught
// failure (CDMComError); ReportError hands the text to the caller as the
// thread's COM error information.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/error_info.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

namespace tabulyx::framework {

// The module a message belongs to: where its strings live and whom the
// error information names as its source.
struct MessageModule {
  std::string module;      // resource module name, e.g. "flatwright"
  com::CLSID clsid;        // the Export class: the error source
  com::IID iid;            // its IExport: the error interface
  std::u16string prog_id;  // program id registered for `clsid`
  bool message_library = false;  // messages asked of the product's message library first
};

// A COM failure caught from a platform call: its code and the error
// information that came with it (may be null).
class CDMComError {
 public:
  explicit CDMComError(com::HRESULT hr, std::shared_ptr<const com::ErrorInfo> info = nullptr)
      : hr_(hr), info_(std::move(info)) {}
  // Catches the calling thread's current error information with the code.
  static CDMComError FromCurrent(com::HRESULT hr) { return CDMComError(hr, com::GetErrorInfo()); }
  virtual ~CDMComError() = default;

  com::HRESULT hr() const { return hr_; }
  const std::shared_ptr<const com::ErrorInfo>& info() const { return info_; }

 private:
  com::HRESULT hr_;
  std::shared_ptr<const com::ErrorInfo> info_;
};

using Inserts = std::vector<std::u16string>;

class CDMFormat {
 public:
  CDMFormat(const MessageModule& module, std::uint16_t language, com::HRESULT hr);
  virtual ~CDMFormat() = default;

  // Format(id, inserts), then takes the failure's code and appends ": " and
  // the failure's description (its own, else the thread's current one, else
  // the platform's standard text for the code, else the code as "%#08X").
  virtual void FormatWithError(const CDMComError& failure, std::uint32_t id, const Inserts& inserts = {});
  // Fills the text from string `id` with the inserts; never fails (the last
  // fallback is "Unable to format message, ID: 0x%08x").
  virtual void Format(std::uint32_t id, const Inserts& inserts = {});

  // The text, or once computed the fallback text when none was formatted.
  const std::u16string& GetText();
  com::HRESULT hr() const { return hr_; }
  const MessageModule& module() const { return module_; }

 protected:
  // The text of `id` from a module message table in `language`; the base
  // class has no message table. Webwright's messages override this.
  virtual bool FormatFromMessageTable(std::uint32_t id, std::uint16_t language, const Inserts& inserts,
                                      std::u16string& text);

  const MessageModule& module_;
  std::uint16_t language_;
  com::HRESULT hr_;
  std::u16string text_;
  std::u16string fallback_;
};

// Sets the thread's COM error information: interface `module.iid`, source
// the program id of the class, description `text`. Never fails.
void ReportError(const MessageModule& module, const std::u16string& text);

// The platform's standard description of a code for FormatWithError: the
// system text, "IDispatch error #n" for interface-defined codes, or the code
// as "%#08X".
std::u16string StandardDescription(com::HRESULT hr);

}  // namespace tabulyx::framework
