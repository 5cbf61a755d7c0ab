// Percentages as the renderers enter them.
#include "tables_xml/percent_values.h"

namespace tabulyx::tables_xml {

bool ShowsPercentSigns(xml::Node table) {
  const xml::Node value = table.SelectSingleNode("Properties/property[name='ShowPercentSigns']/value");
  // Booleans are stored as -1 and 0, so any text other than "-1", including "0", hides the signs.
  return !value || value.Text() == u"-1";
}

std::u16string_view ValueToEnter(std::u16string_view value, bool show_percent_signs) {
  // Only one trailing "%" is dropped, so "91%" becomes "91"; empty text is returned unchanged.
  if (!show_percent_signs && !value.empty() && value.back() == u'%') value.remove_suffix(1);
  return value;
}

double WholePercentage(bool show_percent_signs) { return show_percent_signs ? 1 : 100; }

}  // namespace tabulyx::tables_xml
