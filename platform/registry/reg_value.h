// Registry values: type numbers, raw data and conversions to and from text and numbers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::registry {

// Value type numbers, as the registry stores them.
constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;
constexpr std::uint32_t REG_MULTI_SZ = 7;
constexpr std::uint32_t REG_QWORD = 11;

// A value as stored: its type and raw bytes (numbers little-endian, texts as
// UTF-16LE with their terminating NULs).
struct Value {
  std::uint32_t type = REG_NONE;
  std::string data;

  friend bool operator==(const Value&, const Value&) = default;
};

// True when `value` has a size its type allows: 4 bytes for REG_DWORD, 8 for
// REG_QWORD, an even count for the text types; any size for other types.
bool HasValidSize(const Value& value);

// A REG_SZ (or REG_EXPAND_SZ when `type` says so) holding `text` and its NUL.
Value StringValue(std::u16string_view text, std::uint32_t type = REG_SZ);
// A REG_DWORD.
Value DwordValue(std::uint32_t number);
// A REG_QWORD.
Value QwordValue(std::uint64_t number);
// A REG_MULTI_SZ: each text with its NUL, then a closing NUL. An empty text
// would end the list early when read, so empty texts are left out.
Value MultiStringValue(const std::vector<std::u16string>& texts);
// Raw bytes of any type (REG_BINARY by default).
Value BinaryValue(std::string_view bytes, std::uint32_t type = REG_BINARY);

// The text of a REG_SZ or REG_EXPAND_SZ up to its first NUL (or all of it
// when unterminated, a trailing odd byte ignored); false for other types.
bool ReadString(const Value& value, std::u16string& text);
// The number of a 4-byte REG_DWORD; false otherwise.
bool ReadDword(const Value& value, std::uint32_t& number);
// The number of an 8-byte REG_QWORD; false otherwise.
bool ReadQword(const Value& value, std::uint64_t& number);
// The texts of a REG_MULTI_SZ, up to the empty text that ends the list;
// false for other types.
bool ReadMultiString(const Value& value, std::vector<std::u16string>& texts);

// UTF-16 units as little-endian bytes.
std::string Utf16ToBytes(std::u16string_view text);
// Little-endian bytes as UTF-16 units; a trailing odd byte is ignored.
std::u16string BytesToUtf16(std::string_view bytes);

}  // namespace tabulyx::registry
