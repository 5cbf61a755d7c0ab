// The handler of a collection element: each child of the item name becomes one item read by ItemHandler.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "document/handler.h"
#include "document/named_list.h"

namespace tabulyx::document {

template <class T>
T& AddItem(NamedList<T>& list) { return list.Add(); }
template <class T>
T& AddItem(std::vector<T>& list) { return list.emplace_back(); }
template <class T>
void SealList(NamedList<T>& list) { list.Seal(); }
template <class T>
void SealList(std::vector<T>& list) { list.shrink_to_fit(); }

// ItemHandler is constructed from (LoadState&, item&, attributes) and reads
// the item's attributes there. The list is sealed at the end tag; a second
// element of the same collection adds to the same list.
template <class ItemHandler, class List>
class ListHandler final : public Handler {
 public:
  ListHandler(LoadState& state, List& list, std::u16string_view item_name)
      : state_(state), list_(list), item_name_(item_name) {}

  std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) override {
    if (!IsElement(name, item_name_)) return nullptr;
    return std::make_unique<ItemHandler>(state_, AddItem(list_), attributes);
  }
  void End() override { SealList(list_); }

 private:
  LoadState& state_;
  List& list_;
  std::u16string_view item_name_;
};

// The handler of collection `list`, whose items are named `item_name`.
template <class ItemHandler, class List>
std::unique_ptr<Handler> MakeListHandler(LoadState& state, List& list, std::u16string_view item_name) {
  return std::make_unique<ListHandler<ItemHandler, List>>(state, list, item_name);
}

}  // namespace tabulyx::document
