// Keeps each distinct text of a document once, so repeated labels and names cost one copy.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tabulyx::document {

class TextPool {
 public:
  // The pooled copy of `text`; the view stays valid as long as the pool.
  // Empty text gives an empty view without pooling. Throws std::bad_alloc.
  std::u16string_view Intern(std::u16string_view text);
  // Number of distinct texts kept.
  std::size_t size() const { return texts_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
  };
  // Nodes of an unordered_set never move, so the views handed out stay valid.
  std::unordered_set<std::u16string, Hash, std::equal_to<>> texts_;
};

}  // namespace tabulyx::document
