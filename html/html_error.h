// HTML exporter failures as data: a code and an optional numbered message for the caller to report.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/messages/dm_format.h"
#include "platform/com/error_info.h"
#include "platform/com/hresult.h"

namespace tabulyx::html {

// Message ids of the HTML exporter's string table used by these functions.
inline constexpr std::uint32_t kMsgInvalidDisplayOption = 1003;      // %1 invalid display option
inline constexpr std::uint32_t kMsgInvalidLayoutStyle = 1004;        // %1 invalid layout
inline constexpr std::uint32_t kMsgInvalidPresentationStyle = 1005;  // %1 invalid presentation style
inline constexpr std::uint32_t kMsgSheetExportFailed = 2009;         // style sheet export failed
inline constexpr std::uint32_t kMsgInvalidSetting = 2012;            // %1 invalid setting of property %2
inline constexpr std::uint32_t kMsgCssNotFound = 2026;               // CSS file %1 not found
inline constexpr std::uint32_t kMsgCssEmpty = 2027;                  // CSS file %1 is empty
inline constexpr std::uint32_t kMsgCssUnreadable = 2028;             // cannot read CSS file %1

// A failure: `hr` is returned to the caller; when `message_id` is not 0 the
// message with `inserts` is the error information to report. A message id
// of 0 means there is no message of ours (any error information was already
// set by the service that failed).
struct HtmlError {
  com::HRESULT hr = com::E_FAIL;
  std::uint32_t message_id = 0;
  framework::Inserts inserts;
  // What the failing service said, appended to the message; null when the
  // message says it all.
  std::shared_ptr<const com::ErrorInfo> cause = nullptr;
};

// nullopt on success, else the failure.
using HtmlStatus = std::optional<HtmlError>;

// Reports a failure as the renderer does, to whoever drove it (a host of
// the Renderer class or the HTML export): the message with the cause
// appended as error information of `renderer` (its class and IRenderer),
// and E_FAIL. A failure without a message returns its own code and leaves
// the error information of the service that failed.
com::HRESULT ReportRendererError(const framework::MessageModule& renderer, const HtmlError& error);

}  // namespace tabulyx::html
