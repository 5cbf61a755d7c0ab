// Building registry values from text and numbers and reading them back.
#include "platform/registry/reg_value.h"

namespace tabulyx::registry {
namespace {

// Writes the low `size` bytes of `number`, least significant first, so 0x12345678 with size 4
// gives 78 56 34 12; any higher bytes are dropped.
std::string LittleEndian(std::uint64_t number, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
  return bytes;
}

// Walks from the last byte back to the first, shifting left by 8 each time, so 78 56 34 12 gives
// 0x12345678; callers here pass only 4 or 8 bytes, checked first by ReadDword and ReadQword.
std::uint64_t FromLittleEndian(std::string_view bytes) {
  std::uint64_t number = 0;
  for (size_t i = bytes.size(); i-- > 0;) number = (number << 8) | static_cast<unsigned char>(bytes[i]);
  return number;
}

}  // namespace

// Registry::SetValueAt refuses a value with ERROR_INVALID_PARAMETER when this is false.
bool HasValidSize(const Value& value) {
  switch (value.type) {
    case REG_DWORD:
      return value.data.size() == 4;
    case REG_QWORD:
      return value.data.size() == 8;
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
      return value.data.size() % 2 == 0;
    default:
      return true;
  }
}

// Each unit becomes its low byte then its high byte: u'A' (0x0041) gives 41 00.
std::string Utf16ToBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::u16string BytesToUtf16(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  // Stopping at i + 1 < size drops an odd last byte: 3 bytes give one unit.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return text;
}

// Appends the two zero bytes of a UTF-16 NUL, so "hi" gives 68 00 69 00 00 00; NULs inside `text`
// are kept as they are.
Value StringValue(std::u16string_view text, std::uint32_t type) {
  Value value{type, Utf16ToBytes(text)};
  value.data.append(2, '\0');
  return value;
}

Value DwordValue(std::uint32_t number) { return {REG_DWORD, LittleEndian(number, 4)}; }

Value QwordValue(std::uint64_t number) { return {REG_QWORD, LittleEndian(number, 8)}; }

Value MultiStringValue(const std::vector<std::u16string>& texts) {
  Value value{REG_MULTI_SZ, {}};
  for (const auto& text : texts) {
    // ReadMultiString treats an empty text as the end of the list, so an empty text would cut off
    // every text after it.
    if (text.empty()) continue;
    value.data += Utf16ToBytes(text);
    value.data.append(2, '\0');
  }
  // The closing NUL: an empty list gives just 00 00, which ReadMultiString reads back as no texts.
  value.data.append(2, '\0');
  return value;
}

Value BinaryValue(std::string_view bytes, std::uint32_t type) { return {type, std::string(bytes)}; }

bool ReadString(const Value& value, std::u16string& text) {
  if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) return false;
  std::u16string units = BytesToUtf16(value.data);
  // Everything after the first NUL is dropped; with no NUL the whole text is kept.
  size_t nul = units.find(u'\0');
  if (nul != std::u16string::npos) units.resize(nul);
  text = std::move(units);
  return true;
}

bool ReadDword(const Value& value, std::uint32_t& number) {
  if (value.type != REG_DWORD || value.data.size() != 4) return false;
  number = static_cast<std::uint32_t>(FromLittleEndian(value.data));
  return true;
}

bool ReadQword(const Value& value, std::uint64_t& number) {
  if (value.type != REG_QWORD || value.data.size() != 8) return false;
  number = FromLittleEndian(value.data);
  return true;
}

bool ReadMultiString(const Value& value, std::vector<std::u16string>& texts) {
  if (value.type != REG_MULTI_SZ) return false;
  std::u16string units = BytesToUtf16(value.data);
  std::vector<std::u16string> found;
  size_t start = 0;
  // "a\0b\0\0" reads as start 0 to "a", start 2 to "b", then start 4 finds a NUL at once and
  // stops; a last text with no NUL runs to the end of the data.
  while (start < units.size()) {
    size_t nul = units.find(u'\0', start);
    if (nul == start) break;
    if (nul == std::u16string::npos) nul = units.size();
    found.emplace_back(units.substr(start, nul - start));
    start = nul + 1;
  }
  texts = std::move(found);
  return true;
}

}  // namespace tabulyx::registry
