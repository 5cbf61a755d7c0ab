// Interning of document texts.
#include "document/text_pool.h"

namespace tabulyx::document {

std::u16string_view TextPool::Intern(std::u16string_view text) {
  // Empty text never enters the pool, so size() counts only non-empty texts; found texts are
  // reused uncopied.
  if (text.empty()) return {};
  auto found = texts_.find(text);
  if (found == texts_.end()) found = texts_.emplace(text).first;
  return *found;
}

}  // namespace tabulyx::document
