/*
 * Builds the theme part as one string by concatenation, with no input, so every call yields the
 * same XML. The colour slots, the three-entry style lists and the font list are built first and
 * then spliced into a fixed a:theme skeleton.
 */
#include "platform/office/drawingml/theme_part.h"

#include <utility>

#include "platform/office/package/package_xml.h"

namespace tabulyx::office::drawingml {

std::string ThemePartXml() {
  // The Office colour scheme (charts without colours of their own take the
  // accents) and Arial as the theme's fonts.
  std::string colors;
  // Each pair becomes a slot element that wraps an srgbClr. For example, {"accent1", "4F81BD"}
  // gives <a:accent1><a:srgbClr val="4F81BD"/></a:accent1>. dk1 and lt1 are written as system
  // colours in the skeleton below, so this loop covers the ten other slots.
  for (auto [name, rgb] : {std::pair{"dk2", "1F497D"}, {"lt2", "EEECE1"}, {"accent1", "4F81BD"}, {"accent2", "C0504D"},
                           {"accent3", "9BBB59"}, {"accent4", "8064A2"}, {"accent5", "4BACC6"}, {"accent6", "F79646"},
                           {"hlink", "0000FF"}, {"folHlink", "800080"}}) {
    colors += std::string("<a:") + name + "><a:srgbClr val=\"" + rgb + "\"/></a:" + name + ">";
  }
  std::string fill, line, effect;
  // Each list gets three identical entries. phClr leaves the actual colour to whatever element
  // refers to the style.
  for (int i = 0; i < 3; ++i) {
    fill += "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
    line += "<a:ln w=\"9525\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>";
    effect += "<a:effectStyle><a:effectLst/></a:effectStyle>";
  }
  // One string serves as both the major and the minor font. Only the Latin typeface is named; the
  // ea and cs typefaces are left empty.
  const std::string fonts = "<a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>";
  // The same three solid fills appear twice: as the fill style list and as the background fill
  // style list.
  return std::string(package::kXmlDeclaration) +
         "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office Theme\">"
         "<a:themeElements><a:clrScheme name=\"Office\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
         "<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1>" +
         colors + "</a:clrScheme><a:fontScheme name=\"Office\"><a:majorFont>" + fonts + "</a:majorFont><a:minorFont>" +
         fonts + "</a:minorFont></a:fontScheme><a:fmtScheme name=\"Office\"><a:fillStyleLst>" + fill +
         "</a:fillStyleLst><a:lnStyleLst>" + line + "</a:lnStyleLst><a:effectStyleLst>" + effect +
         "</a:effectStyleLst><a:bgFillStyleLst>" + fill + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

}  // namespace tabulyx::office::drawingml
