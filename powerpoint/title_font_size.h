// The size a slide title is shown at.
#pragma once
#include <cstddef>

namespace tabulyx::powerpoint {

// The size of a title of `length` characters, so that it fits its
// placeholder: up to 50 characters 32 points, up to 100 28, up to 200 20,
// longer 16.
double TitleFontSize(size_t length);

}  // namespace tabulyx::powerpoint
