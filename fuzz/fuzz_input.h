// Turning the fuzzer's bytes into the inputs the product reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulyx::fuzz {

// The bytes as a string view.
std::string_view Bytes(const std::uint8_t* data, std::size_t size);

// The bytes as automation text: after a UTF-16LE byte-order mark, the code
// units as they are (unpaired surrogates included, an odd last byte
// dropped), so that text no UTF-8 conversion can make still arrives;
// otherwise UTF-8, invalid sequences becoming U+FFFD.
std::u16string Text(const std::uint8_t* data, std::size_t size);

// A byte that picks variations of a run (settings, modes) from the whole
// input, so that every mutation may change them without cutting into the
// text being read.
std::uint8_t Choice(const std::uint8_t* data, std::size_t size);

}  // namespace tabulyx::fuzz
