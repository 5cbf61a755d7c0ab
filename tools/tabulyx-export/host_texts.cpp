/*
 * Looks up the tool's texts by id in the "host" string table and fills in their inserts,
 * converting UTF-8 inserts to UTF-16 and the result back to UTF-8.
 */
#include "tools/tabulyx-export/host_texts.h"

#include <vector>

#include "framework/messages/insert_formatter.h"
#include "platform/com/bstr.h"
#include "platform/resources/string_table.h"

// Generated from resources/resources.txt.
void TabulyxRegisterResources_host();

namespace tabulyx::host {

std::string Text(Say id, std::initializer_list<std::string> inserts) {
  // Registering the generated resources on every call spares callers from having to do it first.
  TabulyxRegisterResources_host();
  const std::u16string pattern = res::LoadModuleString("host", static_cast<std::uint32_t>(id));
  // Without inserts, the pattern is returned without going through FormatInserts.
  if (inserts.size() == 0) return com::Narrow(pattern);
  std::vector<std::u16string> wide;
  for (const std::string& insert : inserts) wide.push_back(com::Widen(insert));
  return com::Narrow(framework::FormatInserts(pattern, wide));
}

}  // namespace tabulyx::host
