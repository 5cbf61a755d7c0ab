/*
 * Reads a presentation or template package into a DesignPackage. It refuses legacy binary files
 * and packages whose main part is not a presentation, copies every part except relationships parts
 * into a map keyed by folded name, then takes the main presentation part out of that map. From the
 * presentation XML it takes the slide size, the default text size and the slides whose
 * relationships resolve. From the first slide master it takes the placeholders and text styles,
 * then reads each listed layout, filling a layout's missing box or font size from the master.
 * LayoutFor later picks among those layouts by type, falling back on their placeholder shapes.
 */
#include "platform/office/presentation/design_package.h"

#include <libxml/tree.h>

#include <algorithm>

#include "platform/office/package/package_reader.h"
#include "platform/office/package/part_name.h"
#include "platform/office/presentation/namespaces.h"
#include "platform/office/presentation/xml_nodes.h"
#include "platform/xml/dom.h"

namespace tabulyx::office::presentation {
namespace {

// A design template with pictures may be large, but not without bound.
constexpr package::ReadLimits kDesignLimits{.max_item_size = std::uint64_t{256} << 20,
                                            .max_total_size = std::uint64_t{1} << 30};

// Every refusal is E_INVALIDARG with a reason; the reasons are written about the file ("it is not
// ..."), so they read as the end of a sentence naming it.
Status Refuse(const std::string& why) { return Status::Failure(com::E_INVALIDARG, why); }

// Accepts six main-part content types: presentation, template and slide show, each in the
// PresentationML form and in the macro-enabled form under the PowerPoint vendor prefix; any other
// type, an empty one included, is refused.
bool IsPresentationContentType(std::string_view type) {
  constexpr std::string_view kPrefix = "application/vnd.openxmlformats-officedocument.presentationml.";
  constexpr std::string_view kMacroPrefix = "application/vnd.ms-powerpoint.";
  for (std::string_view kind : {"presentation.main+xml", "template.main+xml", "slideshow.main+xml"}) {
    if (type == std::string(kPrefix) + std::string(kind)) return true;
  }
  for (std::string_view kind : {"presentation.macroEnabled.main+xml", "template.macroEnabled.main+xml",
                                "slideshow.macroEnabled.main+xml"}) {
    if (type == std::string(kMacroPrefix) + std::string(kind)) return true;
  }
  return false;
}

// The compound file signature of the binary Office formats (.ppt, .pot).
bool IsLegacyOfficeFile(std::string_view bytes) {
  // Input shorter than the eight-byte signature is never taken as legacy and goes on to the
  // package reader.
  return bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

const package::Relationship* FindRelationship(const std::vector<package::Relationship>& relationships,
                                              std::string_view id) {
  // Linear search by id: the first of duplicate ids wins, and null comes back when none matches.
  for (const package::Relationship& r : relationships) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// The part a relationship of `source` points to; empty for an external
// one or a missing id.
std::string TargetOf(const std::string& source, const std::vector<package::Relationship>& relationships,
                     std::string_view id) {
  const package::Relationship* r = FindRelationship(relationships, id);
  // An external target is no part of the package, so it yields empty just as a missing id does;
  // callers take empty as no part.
  return r && !r->external ? package::ResolveTarget(source, r->target) : std::string();
}

// All four of offset x and y and extent cx and cy must be present, else there is no box and the
// layout falls back on the master's; the values are converted from EMU by PointsFromEmu.
std::optional<Box> BoxOf(xmlNode* shape) {
  xmlNode* xfrm = Descend(shape, kP, {"spPr"});
  xfrm = Child(xfrm, kA, "xfrm");
  xmlNode* off = Child(xfrm, kA, "off");
  xmlNode* ext = Child(xfrm, kA, "ext");
  std::optional<std::int64_t> x = IntAttr(off, "x"), y = IntAttr(off, "y"), cx = IntAttr(ext, "cx"),
                              cy = IntAttr(ext, "cy");
  if (!x || !y || !cx || !cy) return std::nullopt;
  return Box{PointsFromEmu(*x), PointsFromEmu(*y), PointsFromEmu(*cx), PointsFromEmu(*cy)};
}

// The first level's default run size of a list style (a:lstStyle,
// p:titleStyle, ...), in points.
std::optional<double> LevelOneSize(xmlNode* list_style) {
  xmlNode* defaults = Child(Child(list_style, kA, "lvl1pPr"), kA, "defRPr");
  std::optional<std::int64_t> size = IntAttr(defaults, "sz");
  // sz is in hundredths of a point, so 3200 gives 32.0; a zero, negative or absent size gives no
  // size, and callers fall back on another source.
  if (!size || *size <= 0) return std::nullopt;
  return *size / 100.0;
}

// A placeholder as a master or layout states it; box and font size stay empty where the shape
// leaves them to the master.
struct PlaceholderShape {
  std::string type;
  std::optional<std::uint32_t> index;
  std::string name;
  std::optional<Box> box;
  std::optional<double> font_size;
};

std::vector<PlaceholderShape> PlaceholdersOf(xmlNode* root) {
  std::vector<PlaceholderShape> found;
  // Only shapes directly in the shape tree count, in document order; shapes inside groups and
  // shapes that are not placeholders are skipped.
  for (xmlNode* shape : Children(Descend(root, kP, {"cSld", "spTree"}), kP, "sp")) {
    xmlNode* properties = Child(shape, kP, "nvSpPr");
    xmlNode* ph = Child(Child(properties, kP, "nvPr"), kP, "ph");
    if (!ph) continue;
    PlaceholderShape& p = found.emplace_back();
    // A ph without a type is an object placeholder, as the format defines.
    p.type = Attr(ph, "type").value_or("obj");
    // An idx outside 0 to 4294967295 is dropped rather than wrapped, leaving the index unset.
    if (std::optional<std::int64_t> idx = IntAttr(ph, "idx"); idx && *idx >= 0 && *idx <= 0xFFFFFFFFll) {
      p.index = static_cast<std::uint32_t>(*idx);
    }
    p.name = Attr(Child(properties, kP, "cNvPr"), "name").value_or("");
    p.box = BoxOf(shape);
    p.font_size = LevelOneSize(Child(Child(shape, kP, "txBody"), kA, "lstStyle"));
  }
  return found;
}

bool IsTitleType(std::string_view type) { return type == "title" || type == "ctrTitle"; }
// Date, footer, slide number and header placeholders, which a layout holds but a new slide does
// not show; ReadLayout leaves them out.
bool IsHiddenOnNewSlides(std::string_view type) {
  return type == "dt" || type == "ftr" || type == "sldNum" || type == "hdr";
}

// A master's placeholders and text styles, which layouts inherit from.
struct MasterDesign {
  // The master's placeholders in shape order; Inherited takes the first one of the wanted type.
  std::vector<PlaceholderShape> placeholders;
  // Level-one sizes of the master's title, body and other text styles, empty when a style sets
  // none.
  std::optional<double> title_size, body_size, other_size;

  // A title takes after the master's title, any other placeholder a slide
  // shows after the master's body.
  const PlaceholderShape* Inherited(std::string_view type) const {
    // Both title and ctrTitle map to the master's title; every other type, subTitle and obj
    // included, maps to its body.
    const std::string_view wanted = IsTitleType(type) ? "title" : "body";
    for (const PlaceholderShape& p : placeholders) {
      if (p.type == wanted) return &p;
    }
    return nullptr;
  }
  // The size for a placeholder when neither it nor the master placeholder it inherits from sets
  // one: title types take the title style, text types the body style, others the other style, and
  // 44, 32 or 18 points when that style is missing.
  double StyleSize(std::string_view type) const {
    if (IsTitleType(type)) return title_size.value_or(44);
    if (type == "body" || type == "obj" || type == "subTitle" || type == "tx") return body_size.value_or(32);
    return other_size.value_or(18);
  }
};

// Holds the parsed document together with its root element: root points into the document's tree,
// so a Parsed must outlive every node taken from it.
struct Parsed {
  xml::Document document;
  xmlNode* root = nullptr;
};

// A part that is not well-formed is refused with the part's name and the parser's description; on
// success root is the document element, which callers check or walk.
Status Parse(const DesignPart& part, Parsed& parsed) {
  xml::ParseResult result = parsed.document.LoadUtf8(part.bytes);
  if (!result) return Refuse("its part \"" + part.name + "\" is not well-formed XML: " + result.Describe());
  parsed.root = parsed.document.DocumentElement().raw();
  return {};
}

// Each placeholder's box and font size come from the layout shape first, then from the master
// placeholder it inherits from, and last from a default Box or the master's text style size.
// Example: the built-in Title Only layout's title sets neither, so it gets the master title's box
// and 44 points.
SlideLayoutDesign ReadLayout(const std::string& name, xmlNode* root, const MasterDesign& master) {
  SlideLayoutDesign layout;
  layout.part_name = name;
  // A layout without a type attribute is "cust", which LayoutFor reaches only through its
  // placeholder tests.
  layout.type = Attr(root, "type").value_or("cust");
  layout.name = Attr(Child(root, kP, "cSld"), "name").value_or("");
  for (PlaceholderShape& own : PlaceholdersOf(root)) {
    if (IsHiddenOnNewSlides(own.type)) continue;
    const PlaceholderShape* inherited = master.Inherited(own.type);
    LayoutPlaceholder& p = layout.placeholders.emplace_back();
    p.type = own.type;
    p.index = own.index;
    p.name = own.name;
    p.box = own.box ? *own.box : inherited && inherited->box ? *inherited->box : Box{};
    p.font_size = own.font_size ? *own.font_size
                  : inherited && inherited->font_size ? *inherited->font_size
                                                      : master.StyleSize(own.type);
  }
  return layout;
}

Status ReadParts(package::PackageReader& reader, DesignPackage& design) {
  // Copies every part except relationships parts, with its content type, bytes and relationships;
  // one failed read refuses the whole package. emplace keeps the first of two names that fold to
  // the same key.
  for (const std::string& name : reader.PartNames()) {
    if (package::IsRelationshipsPartName(name)) continue;
    DesignPart part;
    part.name = name;
    part.content_type = reader.ContentType(name);
    TABULYX_RETURN_IF_FAILED(reader.ReadPart(name, part.bytes));
    TABULYX_RETURN_IF_FAILED(reader.Relationships(name, part.relationships));
    design.parts.emplace(package::PartNameKey(name), std::move(part));
  }
  return {};
}

}  // namespace

std::string_view LayoutTypeOf(int layout) {
  // Maps the PpSlideLayout numbers that have a layout type here; any other number yields an empty
  // view.
  switch (layout) {
    case 1: return "title";      // ppLayoutTitle
    case 2: return "tx";         // ppLayoutText
    case 11: return "titleOnly"; // ppLayoutTitleOnly
    case 12: return "blank";     // ppLayoutBlank
    case 16: return "obj";       // ppLayoutObject
    default: return {};
  }
}

const DesignPart* DesignPackage::Part(std::string_view name) const {
  // Looks the name up by its folded key, so any case of a part name finds it; null when the part
  // is absent, the presentation part included, since ReadDesignPackage takes it out of the map.
  auto found = parts.find(package::PartNameKey(name));
  return found == parts.end() ? nullptr : &found->second;
}

const SlideLayoutDesign* DesignPackage::LayoutFor(std::string_view type) const {
  auto first_of = [&](std::string_view wanted) -> const SlideLayoutDesign* {
    for (const SlideLayoutDesign& layout : layouts) {
      if (layout.type == wanted) return &layout;
    }
    return nullptr;
  };
  // Example: for "obj" in a design whose layouts all lack a type ("cust"), neither exact pass
  // finds one, and the shape pass takes the first layout whose first placeholder is a title and
  // whose second is obj or body.
  if (const SlideLayoutDesign* found = first_of(type)) return found;
  if (type == "obj" || type == "tx") {
    // Each stands in for the other: "obj" tries "tx" next and "tx" tries "obj".
    if (const SlideLayoutDesign* found = first_of(type == "obj" ? "tx" : "obj")) return found;
  }
  // A design whose layouts say no type (as some programs write them) is
  // taken by its placeholders: a title first, and for a title slide a
  // subtitle, for a title-and-object slide a body after it.
  auto first_shaped = [&](const auto& fits) -> const SlideLayoutDesign* {
    for (const SlideLayoutDesign& layout : layouts) {
      if (fits(layout.placeholders)) return &layout;
    }
    return nullptr;
  };
  const auto titled = [](const std::vector<LayoutPlaceholder>& p) {
    // Only the first placeholder counts as the layout's title; a title later in the list does not.
    return !p.empty() && (p[0].type == "title" || p[0].type == "ctrTitle");
  };
  const auto second_is = [&](std::initializer_list<std::string_view> kinds) {
    // Captures titled by reference and the kinds list by copy; each returned test is used within
    // the same statement that builds it.
    return [&titled, kinds](const std::vector<LayoutPlaceholder>& p) {
      if (!titled(p) || p.size() < 2) return false;
      for (std::string_view kind : kinds) {
        if (p[1].type == kind) return true;
      }
      return false;
    };
  };
  const SlideLayoutDesign* shaped = nullptr;
  if (type == "title") shaped = first_shaped(second_is({"subTitle"}));
  else if (type == "obj" || type == "tx") shaped = first_shaped(second_is({"obj", "body"}));
  else if (type == "titleOnly") shaped = first_shaped([&](const auto& p) { return titled(p) && p.size() == 1; });
  // Any other type, and any type whose shape test found nothing, takes the first layout that opens
  // with a title.
  if (!shaped) shaped = first_shaped(titled);
  if (shaped) return shaped;
  // Null only for a design without layouts, which ReadDesignPackage refuses.
  return layouts.empty() ? nullptr : &layouts.front();
}

Status ReadDesignPackage(std::string bytes, DesignPackage& design) {
  // The binary check comes first so that a .ppt or .pot gets its own reason instead of the generic
  // one.
  if (IsLegacyOfficeFile(bytes)) {
    return Refuse("it is a PowerPoint 97-2003 file (.ppt, .pot), which cannot be opened; save it in PowerPoint as a "
                  "PowerPoint template (.potx) and use that file");
  }
  package::PackageReader reader;
  // The reader enforces kDesignLimits, 256 MiB a part and 1 GiB in all; any failure to open is
  // reported as not a presentation.
  if (!reader.Open(std::move(bytes), kDesignLimits).ok()) {
    return Refuse("it is not a PowerPoint presentation or template (.potx, .pptx)");
  }
  // The main part is the one the package's officeDocument relationship names, and its content type
  // must also be one of the presentation types.
  const std::string main = reader.PackagePartOfType(RelationshipType("officeDocument"));
  if (main.empty() || !IsPresentationContentType(reader.ContentType(main))) {
    return Refuse("it is not a PowerPoint presentation or template (.potx, .pptx)");
  }
  TABULYX_RETURN_IF_FAILED(ReadParts(reader, design));
  // Taking the main part out leaves the map with every other part, as the header describes, under
  // the same folded keys Part looks up.
  auto main_part = design.parts.extract(package::PartNameKey(main));
  // Empty when the relationship names a part that PartNames did not list.
  if (main_part.empty()) return Refuse("its presentation part \"" + main + "\" is missing");
  design.presentation_part = main_part.mapped().name;
  design.presentation_xml = std::move(main_part.mapped().bytes);
  design.presentation_relationships = std::move(main_part.mapped().relationships);

  Parsed presentation;
  // Parses a temporary DesignPart holding a copy of the presentation XML; Parse reads only its
  // name and bytes.
  TABULYX_RETURN_IF_FAILED(Parse(DesignPart{design.presentation_part, {}, design.presentation_xml, {}}, presentation));
  if (!IsElement(presentation.root, kP, "presentation")) return Refuse("its presentation part holds no presentation");
  xmlNode* size = Child(presentation.root, kP, "sldSz");
  // An absent or non-positive size leaves the 720 by 540 point default.
  if (std::optional<std::int64_t> cx = IntAttr(size, "cx"); cx && *cx > 0) design.slide_width = PointsFromEmu(*cx);
  if (std::optional<std::int64_t> cy = IntAttr(size, "cy"); cy && *cy > 0) design.slide_height = PointsFromEmu(*cy);
  if (std::optional<double> text = LevelOneSize(Child(presentation.root, kP, "defaultTextStyle"))) {
    design.text_font_size = *text;
  }
  // Slides are kept in sldIdLst order; each needs a relationship to a part present in the package
  // and a numeric id, or it is skipped.
  for (xmlNode* slide : Children(Child(presentation.root, kP, "sldIdLst"), kP, "sldId")) {
    const std::string id = RelAttr(slide, "id").value_or("");
    const std::string part = TargetOf(design.presentation_part, design.presentation_relationships, id);
    std::optional<std::int64_t> number = IntAttr(slide, "id");
    if (part.empty() || !design.Part(part) || !number) continue;  // a broken entry PowerPoint would repair away
    // The stored part name is the part's own spelling from the package, not the resolved target's.
    design.slides.push_back({design.Part(part)->name, id, static_cast<std::uint32_t>(*number)});
  }

  // Only the first master is read; layouts of any other master are not considered.
  xmlNode* master_id = Child(Child(presentation.root, kP, "sldMasterIdLst"), kP, "sldMasterId");
  const std::string master_name =
      TargetOf(design.presentation_part, design.presentation_relationships, RelAttr(master_id, "id").value_or(""));
  const DesignPart* master_part = master_name.empty() ? nullptr : design.Part(master_name);
  if (!master_part) return Refuse("it has no slide master");
  Parsed master_xml;
  TABULYX_RETURN_IF_FAILED(Parse(*master_part, master_xml));
  MasterDesign master;
  master.placeholders = PlaceholdersOf(master_xml.root);
  xmlNode* styles = Child(master_xml.root, kP, "txStyles");
  master.title_size = LevelOneSize(Child(styles, kP, "titleStyle"));
  master.body_size = LevelOneSize(Child(styles, kP, "bodyStyle"));
  master.other_size = LevelOneSize(Child(styles, kP, "otherStyle"));
  // Layouts keep the master's list order, which LayoutFor's first-match passes depend on; an entry
  // whose target is missing is skipped, but a layout that is not well-formed refuses the whole
  // package.
  for (xmlNode* entry : Children(Child(master_xml.root, kP, "sldLayoutIdLst"), kP, "sldLayoutId")) {
    const std::string name = TargetOf(master_part->name, master_part->relationships, RelAttr(entry, "id").value_or(""));
    const DesignPart* layout_part = name.empty() ? nullptr : design.Part(name);
    if (!layout_part) continue;
    Parsed layout_xml;
    TABULYX_RETURN_IF_FAILED(Parse(*layout_part, layout_xml));
    design.layouts.push_back(ReadLayout(layout_part->name, layout_xml.root, master));
  }
  // On success at least one layout exists, so LayoutFor then never returns null.
  if (design.layouts.empty()) return Refuse("its slide master has no layouts");
  return {};
}

}  // namespace tabulyx::office::presentation
