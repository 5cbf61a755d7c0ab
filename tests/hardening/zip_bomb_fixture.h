// Zip packages that inflate far beyond their size, for the readers of
// packages a user hands in (chart templates).
#pragma once
#include <cstdint>
#include <string>

namespace tabulyx::testing {

// A zip holding one item `name` of `megabytes` MB of zeros, deflated to about
// a thousandth of that. `declared_size` is what the headers claim it
// inflates to: the truth, or a lie that a reader must not believe.
std::string ZipBomb(const std::string& name, std::uint32_t megabytes, std::uint64_t declared_size);

}  // namespace tabulyx::testing
