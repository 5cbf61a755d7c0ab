// Reporting the HTML renderer's failures.
#include "html/html_error.h"

#include "framework/messages/message_library.h"

namespace tabulyx::html {

com::HRESULT ReportRendererError(const framework::MessageModule& renderer, const HtmlError& error) {
  // Without a message, the service's own code and error information pass through untouched.
  if (error.message_id == 0) return error.hr;
  auto message = framework::NewMessage(renderer, error.hr);
  message->FormatWithError(framework::CDMComError(error.hr, error.cause), error.message_id, error.inserts);
  framework::ReportError(renderer, message->GetText());
  // Once a message is reported, the result is always E_FAIL, whatever hr was.
  return com::E_FAIL;
}

}  // namespace tabulyx::html
