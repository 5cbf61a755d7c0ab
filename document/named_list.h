// A list of model items in document order with a case-insensitive index by name.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "document/name_order.h"

namespace tabulyx::document {

// T has a `std::u16string_view name` field. Items are added while loading;
// Seal() then builds the name index and fixes the items' addresses, so that
// links to them stay valid.
template <class T>
class NamedList {
 public:
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // The i-th item in document order; i must be below size().
  const T& operator[](size_t i) const { return items_[i]; }
  T& operator[](size_t i) { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // The items in document order.
  std::span<const T> items() const { return items_; }

  // The first item (in document order) whose name equals `name` without
  // regard to case; null when there is none or before Seal().
  const T* Find(std::u16string_view name) const {
    auto at = std::lower_bound(order_.begin(), order_.end(), name, [this](std::uint32_t i, std::u16string_view key) {
      return CompareNamesIgnoreCase(items_[i].name, key) < 0;
    });
    if (at == order_.end() || !NamesEqualIgnoreCase(items_[*at].name, name)) return nullptr;
    return &items_[*at];
  }
  T* Find(std::u16string_view name) { return const_cast<T*>(std::as_const(*this).Find(name)); }

  // Appends a new item and returns it; valid until the next Add.
  T& Add() { return items_.emplace_back(); }

  // Trims spare capacity and indexes the items by name; among equal names the
  // first in document order is found. Called once the list is complete.
  void Seal() {
    items_.shrink_to_fit();
    order_.resize(items_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [this](std::uint32_t x, std::uint32_t y) {
      return CompareNamesIgnoreCase(items_[x].name, items_[y].name) < 0;
    });
    order_.shrink_to_fit();
  }

 private:
  std::vector<T> items_;
  std::vector<std::uint32_t> order_;  // item indexes sorted by folded name
};

}  // namespace tabulyx::document
