/*
 * Picks a slide title's point size from its character count.
 */
#include "powerpoint/title_font_size.h"

namespace tabulyx::powerpoint {

double TitleFontSize(size_t length) { return length <= 50 ? 32 : length <= 100 ? 28 : length <= 200 ? 20 : 16; }

}  // namespace tabulyx::powerpoint
