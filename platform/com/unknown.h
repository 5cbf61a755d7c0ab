// IUnknown and a reference-holding pointer for it: the object lifetime rules
// of COM (AddRef/Release counting, QueryInterface by interface id).
#pragma once
#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace tabulyx::com {

using IID = Guid;
using CLSID = Guid;

// {00000000-0000-0000-C000-000000000046}
inline const IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

// Holds one reference; copies add one, destruction releases it.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference to `p`.
  explicit ComPtr(T* p) : p_(p) { if (p_) p_->AddRef(); }
  ComPtr(const ComPtr& o) : p_(o.p_) { if (p_) p_->AddRef(); }
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~ComPtr() { if (p_) p_->Release(); }
  ComPtr& operator=(ComPtr o) noexcept { std::swap(p_, o.p_); return *this; }

  // Adopts a reference the caller already owns (e.g. from QueryInterface).
  static ComPtr Attach(T* p) { ComPtr c; c.p_ = p; return c; }
  T* Detach() { return std::exchange(p_, nullptr); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void Reset() { if (p_) p_->Release(); p_ = nullptr; }
  // For out-parameters: releases what is held and exposes the slot.
  T** Out() { Reset(); return &p_; }

 private:
  T* p_ = nullptr;
};

// A thread-safe reference count for objects that implement IUnknown.
class RefCount {
 public:
  std::uint32_t Increment() { return ++count_; }
  std::uint32_t Decrement() { return --count_; }
  std::uint32_t value() const { return count_; }
 private:
  std::atomic<std::uint32_t> count_{0};
};

}  // namespace tabulyx::com
