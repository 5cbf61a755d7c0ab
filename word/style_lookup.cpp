// The style cache and its fallback.
#include "word/style_lookup.h"

#include "platform/com/bstr.h"

namespace tabulyx::word {
namespace {

namespace wp = office::wordprocessing;

// Style names compare as Word compares them: without regard to case.
std::string Folded(std::string_view name) {
  return com::Narrow(com::FoldCase(com::Widen(name)));
}

}  // namespace

void StyleLookup::Initialize(wp::Document& document, std::string default_style, char delimiter, int attempts) {
  default_style_ = std::move(default_style);
  delimiter_ = delimiter;
  attempts_ = attempts;
  names_.clear();
  resolved_.clear();
  const wp::StyleSheet& styles = document.styles();
  for (size_t i = 0; i < styles.size(); ++i) names_.insert(Folded(styles.style(static_cast<int>(i)).NameLocal()));
  if (!names_.contains(Folded(default_style_))) {
    // A paragraph style of that name, so that every lookup ends at a style.
    if (document.styles().Add(default_style_, wp::StyleType::Paragraph, -1).ok())
      names_.insert(Folded(default_style_));
  }
}

std::string StyleLookup::GetStyle(std::string_view name) const {
  const auto known = resolved_.find(std::string(name));
  if (known != resolved_.end()) return known->second;
  std::string found = Resolve(name);
  resolved_.emplace(std::string(name), found);
  return found;
}

std::string StyleLookup::Resolve(std::string_view name) const {
  std::string candidate(name);
  for (int n = attempts_; n > 0 && !candidate.empty(); --n) {
    if (names_.contains(Folded(candidate))) return candidate;
    const size_t cut = candidate.rfind(delimiter_);
    candidate.resize(cut == std::string::npos ? 0 : cut);
  }
  return default_style_;
}

}  // namespace tabulyx::word
