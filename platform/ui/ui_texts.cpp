// The message boxes' own texts from the core's string table.
#include "platform/ui/ui_texts.h"

#include "platform/resources/string_table.h"

// Generated from resources/resources.txt.
void TabulyxRegisterResources_ui();

namespace tabulyx::ui {

std::u16string Text(UiText which) {
  // Registers the generated ui resources on every call, before the lookup needs them.
  TabulyxRegisterResources_ui();
  return res::LoadModuleString("ui", static_cast<std::uint32_t>(which));
}

std::vector<char> AnswerKeys(std::u16string_view question) {
  std::vector<char> keys;
  char key = 0;
  bool inside = false;
  for (char16_t c : question) {
    if (c == u'[') {
      inside = true;
      key = 0;
    } else if (c == u']') {
      // Brackets holding no Latin letter, or a ']' without '[', add no key.
      if (inside && key != 0) keys.push_back(key);
      inside = false;
    } else if (inside && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
      // The last Latin letter inside a bracket wins; OR 0x20 lowercases it, so 'Y' becomes 'y'.
      key = static_cast<char>(c | 0x20);
    }
  }
  return keys;
}

}  // namespace tabulyx::ui
