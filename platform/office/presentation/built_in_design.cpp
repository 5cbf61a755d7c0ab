// The built-in design, made as a package in memory: what a blank
// presentation starts from.
#include <string>

#include "platform/office/drawingml/theme_part.h"
#include "platform/office/package/package_writer.h"
#include "platform/office/package/package_xml.h"
#include "platform/office/presentation/design_package.h"
#include "platform/office/presentation/namespaces.h"

namespace tabulyx::office::presentation {
namespace {

// Prefix shared by the PresentationML content types; ContentType appends the kind, so
// ContentType("slideMaster+xml") is this prefix followed by "slideMaster+xml".
constexpr std::string_view kContentTypePrefix = "application/vnd.openxmlformats-officedocument.presentationml.";

// Declarations for the a, r and p prefixes, spliced into the start tag of each PresentationML root
// element; the table styles part declares only a: itself, as it uses no other prefix.
const std::string kNamespaces =
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";

// The properties every shape tree begins with: the tree's own group, id 1, with zero offset and
// extent; the placeholders after it therefore take ids from 2.
const std::string kGroup =
    "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm>"
    "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" cy=\"0\"/></a:xfrm>"
    "</p:grpSpPr>";

// Puts the XML declaration before a part's markup; every XML part built in this file goes through
// it except the theme, which ThemePartXml supplies.
std::string Part(std::string_view body) { return std::string(package::kXmlDeclaration) + std::string(body); }

std::string ContentType(std::string_view kind) { return std::string(kContentTypePrefix) + std::string(kind); }

// A run style's font: theme fonts ("+mj" heading, "+mn" body), text colour.
std::string DefaultRun(int hundredths, std::string_view fonts) {
  // `fonts` is a theme font prefix without its sign: for "mj" the latin, east Asian and complex
  // script typefaces become "+mj-lt", "+mj-ea" and "+mj-cs".
  const std::string f(fonts);
  // `hundredths` is the size in hundredths of a point, as sz stores it: 4400 gives a 44-point run,
  // which LevelOneSize reads back as 44.0.
  return "<a:defRPr sz=\"" + std::to_string(hundredths) + "\" kern=\"1200\"><a:solidFill><a:schemeClr val=\"tx1\"/>"
         "</a:solidFill><a:latin typeface=\"+" + f + "-lt\"/><a:ea typeface=\"+" + f + "-ea\"/><a:cs typeface=\"+" + f +
         "-cs\"/></a:defRPr>";
}

// Offset and extent are in EMU, 12700 to a point: the master title's Xfrm(457200, 274638, 8229600,
// 1143000) starts 36 points from the left and is 648 wide, leaving 36 on each side of the
// 720-point slide.
std::string Xfrm(long x, long y, long cx, long cy) {
  return "<a:xfrm><a:off x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><a:ext cx=\"" +
         std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/></a:xfrm>";
}

// A placeholder shape; `xfrm` empty to take the master's place.
std::string Placeholder(int id, std::string_view name, std::string_view ph, const std::string& xfrm,
                        std::string_view body_properties, std::string_view list_style, std::string_view prompt) {
  // Without a transform the placeholder has an empty spPr, so ReadLayout gives it the box of the
  // master's title or body placeholder; with one it also gets rectangle geometry.
  std::string geometry = xfrm.empty() ? "<p:spPr/>" : "<p:spPr>" + xfrm + "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr>";
  // An empty prompt yields a paragraph with only end-of-paragraph properties; a prompt becomes a
  // single run. Name and prompt are inserted unescaped, so callers pass text without XML special
  // characters.
  std::string paragraph = prompt.empty() ? "<a:p><a:endParaRPr lang=\"en-US\"/></a:p>"
                                         : "<a:p><a:r><a:rPr lang=\"en-US\"/><a:t>" + std::string(prompt) +
                                               "</a:t></a:r><a:endParaRPr lang=\"en-US\"/></a:p>";
  // noGrp locks the placeholder against grouping; `ph` is the p:ph element whose type and idx
  // PlaceholdersOf reads back.
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + std::string(name) +
         "\"/><p:cNvSpPr><a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr>" + std::string(ph) + "</p:nvPr></p:nvSpPr>" +
         geometry + "<p:txBody>" + std::string(body_properties) + "<a:lstStyle>" + std::string(list_style) +
         "</a:lstStyle>" + paragraph + "</p:txBody></p:sp>";
}

// One level of the master's body text style: `level` 1 to 5 picks the a:lvlNpPr tag, and the
// negative `indent` hangs the bullet left of the text, as at level 1, where margin 342900 and
// indent -342900 put the bullet at the box's edge.
std::string BodyLevel(int level, long margin, long indent, std::string_view bullet, int hundredths) {
  const std::string tag = "a:lvl" + std::to_string(level) + "pPr";
  return "<" + tag + " marL=\"" + std::to_string(margin) + "\" indent=\"" + std::to_string(indent) +
         "\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" latinLnBrk=\"0\" hangingPunct=\"1\"><a:spcBef>"
         "<a:spcPct val=\"20000\"/></a:spcBef><a:buFont typeface=\"Arial\"/><a:buChar char=\"" + std::string(bullet) +
         "\"/>" + DefaultRun(hundredths, "mn") + "</" + tag + ">";
}

std::string MasterXml() {
  // The title body is anchored at the centre; the text body keeps the default top anchor. Both use
  // insets of 91440 and 45720 EMU, which are 7.2 and 3.6 points.
  const std::string title_body =
      "<a:bodyPr vert=\"horz\" lIns=\"91440\" tIns=\"45720\" rIns=\"91440\" bIns=\"45720\" rtlCol=\"0\" anchor=\"ctr\">"
      "<a:normAutofit/></a:bodyPr>";
  const std::string text_body =
      "<a:bodyPr vert=\"horz\" lIns=\"91440\" tIns=\"45720\" rIns=\"91440\" bIns=\"45720\" rtlCol=\"0\">"
      "<a:normAutofit/></a:bodyPr>";
  // The layout list refers to the master's relationships rId1 to rId3, which ReadDesignPackage
  // follows to find the layouts; MakeBuiltInDesign adds the three layout relationships before the
  // theme one. The text styles give 44-point titles, body levels of 32, 28, 24, 20 and 20 points
  // and 18-point other text: the sizes the reader falls back on for placeholders without their
  // own.
  return Part(
      "<p:sldMaster " + kNamespaces + "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>"
      "<p:spTree>" + kGroup +
      Placeholder(2, "Title Placeholder 1", "<p:ph type=\"title\"/>", Xfrm(457200, 274638, 8229600, 1143000), title_body,
                  "", "Click to edit Master title style") +
      Placeholder(3, "Text Placeholder 2", "<p:ph type=\"body\" idx=\"1\"/>", Xfrm(457200, 1600200, 8229600, 4525963),
                  text_body, "", "Click to edit Master text styles") +
      "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" "
      "accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" "
      "hlink=\"hlink\" folHlink=\"folHlink\"/><p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/>"
      "<p:sldLayoutId id=\"2147483650\" r:id=\"rId2\"/><p:sldLayoutId id=\"2147483651\" r:id=\"rId3\"/>"
      "</p:sldLayoutIdLst><p:txStyles><p:titleStyle><a:lvl1pPr algn=\"ctr\" defTabSz=\"914400\" rtl=\"0\" "
      "eaLnBrk=\"1\" latinLnBrk=\"0\" hangingPunct=\"1\"><a:spcBef><a:spcPct val=\"0\"/></a:spcBef><a:buNone/>" +
      DefaultRun(4400, "mj") + "</a:lvl1pPr></p:titleStyle><p:bodyStyle>" +
      BodyLevel(1, 342900, -342900, "\xE2\x80\xA2", 3200) + BodyLevel(2, 742950, -285750, "\xE2\x80\x93", 2800) +
      BodyLevel(3, 1143000, -228600, "\xE2\x80\xA2", 2400) + BodyLevel(4, 1600200, -228600, "\xE2\x80\x93", 2000) +
      BodyLevel(5, 2057400, -228600, "\xC2\xBB", 2000) +
      "</p:bodyStyle><p:otherStyle><a:defPPr><a:defRPr lang=\"en-US\"/></a:defPPr><a:lvl1pPr marL=\"0\" algn=\"l\" "
      "defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" latinLnBrk=\"0\" hangingPunct=\"1\">" +
      DefaultRun(1800, "mn") + "</a:lvl1pPr></p:otherStyle></p:txStyles></p:sldMaster>");
}

// `type` is what ReadLayout stores as the layout's type and LayoutFor matches first, so the three
// layouts here are found as "title", "obj" and "titleOnly"; masterClrMapping keeps the master's
// colour map.
std::string LayoutXml(std::string_view type, std::string_view name, const std::string& shapes) {
  return Part("<p:sldLayout " + kNamespaces + " type=\"" + std::string(type) + "\" preserve=\"1\"><p:cSld name=\"" +
              std::string(name) + "\"><p:spTree>" + kGroup + shapes +
              "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>");
}

// A title placeholder without its own box or list style, so it takes the master title's box and
// size; the name counts from 1, so TitleOf(2) is "Title 1".
std::string TitleOf(int id) {
  return Placeholder(id, "Title " + std::to_string(id - 1), "<p:ph type=\"title\"/>", "", "<a:bodyPr/>", "",
                     "Click to edit Master title style");
}

// Centre title and subtitle with boxes of their own; the subtitle's list style centres it, drops
// the bullet and tints the text colour, and its idx is 1, as the master body's is.
std::string TitleSlideLayoutXml() {
  return LayoutXml(
      "title", "Title Slide",
      Placeholder(2, "Title 1", "<p:ph type=\"ctrTitle\"/>", Xfrm(685800, 2130425, 7772400, 1470025), "<a:bodyPr/>", "",
                  "Click to edit Master title style") +
          Placeholder(3, "Subtitle 2", "<p:ph type=\"subTitle\" idx=\"1\"/>", Xfrm(1371600, 3886200, 6400800, 1752000),
                      "<a:bodyPr/>",
                      "<a:lvl1pPr marL=\"0\" indent=\"0\" algn=\"ctr\"><a:buNone/><a:defRPr><a:solidFill>"
                      "<a:schemeClr val=\"tx1\"><a:tint val=\"75000\"/></a:schemeClr></a:solidFill></a:defRPr>"
                      "</a:lvl1pPr>",
                      "Click to edit Master subtitle style"));
}

// The content placeholder's ph has no type, so the reader takes it as "obj" and gives it the
// master body's box and the 32-point body style size.
std::string ContentLayoutXml() {
  return LayoutXml("obj", "Title and Content",
                   TitleOf(2) + Placeholder(3, "Content Placeholder 2", "<p:ph idx=\"1\"/>", "", "<a:bodyPr/>", "",
                                            "Click to edit Master text styles"));
}

// One title and nothing else: ReadLayout gives it the master title's box and 44 points, and
// LayoutFor's "titleOnly" shape test would also accept it, as it has exactly one placeholder.
std::string TitleOnlyLayoutXml() { return LayoutXml("titleOnly", "Title Only", TitleOf(2)); }

// 9144000 by 6858000 EMU is the 720 by 540 point slide ReadDesignPackage reads back; the part has
// no slide list, so a blank presentation starts with no slides, and its default text style gives
// the 18-point text box size. The master entry's rId1 is followed through the presentation's
// relationships, of which the slide master one is added first.
std::string PresentationXml() {
  return Part("<p:presentation " + kNamespaces +
              " saveSubsetFonts=\"1\"><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/>"
              "</p:sldMasterIdLst><p:sldSz cx=\"9144000\" cy=\"6858000\" type=\"screen4x3\"/>"
              "<p:notesSz cx=\"6858000\" cy=\"9144000\"/><p:defaultTextStyle><a:defPPr><a:defRPr lang=\"en-US\"/>"
              "</a:defPPr><a:lvl1pPr marL=\"0\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" "
              "latinLnBrk=\"0\" hangingPunct=\"1\">" +
              DefaultRun(1800, "mn") + "</a:lvl1pPr></p:defaultTextStyle></p:presentation>");
}

// Writes the package into a string, declaring each source part's relationships with targets
// relative to that part's folder. The main part carries the template content type, one of those
// IsPresentationContentType accepts.
std::string MakeBuiltInDesign() {
  xml::StringSink out;
  package::PackageWriter package(out);
  // Part names are absolute while relationship targets are relative:
  // "slideMasters/slideMaster1.xml" from /ppt/presentation.xml and "../slideLayouts/..." from the
  // master both land in /ppt/.
  const std::string presentation = "/ppt/presentation.xml";
  const std::string master = "/ppt/slideMasters/slideMaster1.xml";
  package.AddRelationship("/", RelationshipType("officeDocument"), "ppt/presentation.xml");
  package.AddRelationship(presentation, RelationshipType("slideMaster"), "slideMasters/slideMaster1.xml");
  package.AddRelationship(presentation, RelationshipType("theme"), "theme/theme1.xml");
  package.AddRelationship(presentation, RelationshipType("presProps"), "presProps.xml");
  package.AddRelationship(presentation, RelationshipType("viewProps"), "viewProps.xml");
  package.AddRelationship(presentation, RelationshipType("tableStyles"), "tableStyles.xml");
  (void)package.AddPart(presentation, ContentType("template.main+xml"), PresentationXml());
  // File names paired with their markup, used twice: first for the master's layout relationships,
  // then for the layout parts themselves.
  const std::pair<const char*, std::string> layouts[] = {
      {"slideLayout1.xml", TitleSlideLayoutXml()},
      {"slideLayout2.xml", ContentLayoutXml()},
      {"slideLayout3.xml", TitleOnlyLayoutXml()}};
  // These three relationships are added before the master's theme relationship, in the order the
  // master's layout list names them.
  for (const auto& [file, xml] : layouts) {
    package.AddRelationship(master, RelationshipType("slideLayout"), std::string("../slideLayouts/") + file);
  }
  package.AddRelationship(master, RelationshipType("theme"), "../theme/theme1.xml");
  (void)package.AddPart(master, ContentType("slideMaster+xml"), MasterXml());
  // Each layout also points back to the master, so master and layouts are linked in both
  // directions.
  for (const auto& [file, xml] : layouts) {
    const std::string name = std::string("/ppt/slideLayouts/") + file;
    package.AddRelationship(name, RelationshipType("slideMaster"), "../slideMasters/slideMaster1.xml");
    (void)package.AddPart(name, ContentType("slideLayout+xml"), xml);
  }
  (void)package.AddPart("/ppt/theme/theme1.xml", drawingml::kThemeContentType, drawingml::ThemePartXml());
  (void)package.AddPart("/ppt/presProps.xml", ContentType("presProps+xml"), Part("<p:presentationPr " + kNamespaces + "/>"));
  (void)package.AddPart("/ppt/viewProps.xml", ContentType("viewProps+xml"),
                        Part("<p:viewPr " + kNamespaces +
                             "><p:normalViewPr><p:restoredLeft sz=\"15620\"/><p:restoredTop sz=\"94660\"/>"
                             "</p:normalViewPr><p:gridSpacing cx=\"76200\" cy=\"76200\"/></p:viewPr>"));
  (void)package.AddPart("/ppt/tableStyles.xml", ContentType("tableStyles+xml"),
                        Part("<a:tblStyleLst xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                             "def=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\"/>"));
  (void)package.Finish();
  // The finished package bytes; ReadDesignPackage reads them as it reads any template file.
  return out.Take();
}

}  // namespace

const std::string& BuiltInDesignBytes() {
  // Built on the first call and kept for the program's life; C++ initialises a function-local
  // static once even when threads call at the same time, and every call returns the same string.
  static const std::string bytes = MakeBuiltInDesign();
  return bytes;
}

}  // namespace tabulyx::office::presentation
