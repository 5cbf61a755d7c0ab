// One output line of delimited fields, as the top axis builds it.
#include "text/text_line.h"

namespace tabulyx::text {

void TextLine::Set(std::size_t index, std::u16string text) {
  if (index + 2 > slots_.size()) slots_.resize(index + 2);
  slots_[index] = std::move(text);
}

void TextLine::PadRight(std::size_t count) {
  slots_.insert(slots_.begin(), count, std::u16string());
}

void TextLine::AppendTo(std::u16string& out, char16_t delimiter) const {
  for (const std::u16string& slot : slots_) {
    out += slot;
    out += delimiter;
  }
}

}  // namespace tabulyx::text
