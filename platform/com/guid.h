// GUIDs: class, interface and type library identifiers.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::com {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  friend bool operator==(const Guid&, const Guid&) = default;
  bool IsNull() const { return *this == Guid{}; }
};

// "{7DD95801-9882-11CF-9FA9-00AA006C42C4}" (upper case, with braces).
std::u16string ToString(const Guid& guid);

// Parses a GUID with or without braces; nullopt when malformed.
std::optional<Guid> ParseGuid(std::u16string_view text);

// A GUID from its text at compile time's convenience; aborts on a malformed literal.
Guid GuidOf(std::string_view text);

constexpr Guid kNullGuid{};

}  // namespace tabulyx::com
