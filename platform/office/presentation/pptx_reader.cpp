/*
 * Parses a .pptx package into the plain PptxPresentation structs. ReadPptx opens the package and
 * finds the main part through the package-level officeDocument relationship. It reads the slide
 * size, then walks sldIdLst in order: each slide's relationships give its layout, whose root type
 * attribute is read, and each child of its spTree becomes a PptxShape through ReadShape. Package
 * pairs the reader with XML parsing and a per-part cache of relationships, which the slide list
 * and ReadShape share to resolve r:id targets. Text, numbers and part bytes are copied out as
 * strings and values, so nothing returned points into the parsed documents.
 */
#include "platform/office/presentation/pptx_reader.h"

#include <libxml/tree.h>

#include <unordered_map>

#include "platform/fs/files.h"
#include "platform/com/bstr.h"
#include "platform/office/package/package_reader.h"
#include "platform/office/package/part_name.h"
#include "platform/office/presentation/namespaces.h"
#include "platform/office/presentation/xml_nodes.h"
#include "platform/xml/dom.h"

namespace tabulyx::office::presentation {
namespace {

// Every format error becomes E_INVALIDARG with the offending part's name quoted first, then the
// reason, as in "\"/ppt/presentation.xml\": a slide of the list has no part".
Status Broken(const std::string& part, const std::string& why) {
  return Status::Failure(com::E_INVALIDARG, "\"" + part + "\": " + why);
}

// Gives the concatenated text of the node and all its descendants; a null result from libxml
// becomes an empty string, and the buffer is freed either way.
std::string TextOf(xmlNode* node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::string out = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return out;
}

// One instance serves a whole ReadPptx call, so its relationship cache lives exactly as long as
// the read.
struct Package {
  package::PackageReader reader;

  // A part that cannot be read fails with the reader's own status; bytes that are not well-formed
  // XML fail through Broken, naming the part.
  Status Parse(const std::string& part, xml::Document& document) {
    std::string bytes;
    TABULYX_RETURN_IF_FAILED(reader.ReadPart(part, bytes));
    if (xml::ParseResult parsed = document.LoadUtf8(bytes); !parsed) return Broken(part, parsed.Describe());
    return {};
  }
  // An unknown id or an external target both yield an empty name: ReadPptx rejects that for a
  // slide, while ReadShape passes it on and reads nothing useful.
  std::string Target(const std::string& source, std::string_view id) {
    for (const package::Relationship& r : RelationshipsOf(source)) {
      if (r.id == id && !r.external) return package::ResolveTarget(source, r.target);
    }
    return {};
  }
  // Read once per part: a presentation of thousands of slides would read
  // its main part's relationships once for each.
  const std::vector<package::Relationship>& RelationshipsOf(const std::string& source) {
    // References to unordered_map elements stay valid when later insertions rehash the map, so the
    // returned list survives further lookups.
    auto found = relationships.find(source);
    if (found != relationships.end()) return found->second;
    std::vector<package::Relationship>& read = relationships[source];
    // A part whose relationships cannot be read caches an empty list, so the failure is not
    // retried and resolves no ids.
    if (!reader.Relationships(source, read).ok()) read.clear();
    return read;
  }
  std::unordered_map<std::string, std::vector<package::Relationship>> relationships;
  // Read failures are ignored here, so an absent embedded or picture part still leaves the rest of
  // the shape readable.
  std::string Bytes(const std::string& part) {
    std::string bytes;
    (void)reader.ReadPart(part, bytes);
    return bytes;
  }
};

// Only "1" and "true" count as set; "0", "false", an absent attribute or any other value reads as
// false.
bool Flag(xmlNode* node, const char* name) {
  const std::optional<std::string> value = Attr(node, name);
  return value && (*value == "1" || *value == "true");
}

// Bold and italic stay unset when the attribute is absent, so a caller can tell an inherited value
// from an explicit one.
PptxRun ReadRunProperties(xmlNode* properties, std::string text) {
  PptxRun run;
  run.text = std::move(text);
  if (!properties) return run;
  // sz is in hundredths of a point: sz="1800" gives 18.0.
  if (std::optional<std::int64_t> size = IntAttr(properties, "sz")) run.size = *size / 100.0;
  if (std::optional<std::string> b = Attr(properties, "b")) run.bold = *b == "1" || *b == "true";
  if (std::optional<std::string> i = Attr(properties, "i")) run.italic = *i == "1" || *i == "true";
  run.baseline = Attr(properties, "baseline").value_or("");
  xmlNode* fill = Child(properties, kA, "solidFill");
  if (xmlNode* rgb = Child(fill, kA, "srgbClr")) run.color = Attr(rgb, "val").value_or("");
  // When one fill holds both colour kinds, the scheme colour, read second, overwrites the sRGB
  // one.
  if (xmlNode* scheme = Child(fill, kA, "schemeClr")) run.color = Attr(scheme, "val").value_or("");
  run.typeface = Attr(Child(properties, kA, "latin"), "typeface").value_or("");
  return run;
}

// Appends one paragraph per a:p without clearing the vector; children are walked in document
// order, so runs and line breaks interleave as written.
void ReadParagraphs(xmlNode* body, std::vector<PptxParagraph>& paragraphs) {
  for (xmlNode* p : Children(body, kA, "p")) {
    PptxParagraph& paragraph = paragraphs.emplace_back();
    paragraph.alignment = Attr(Child(p, kA, "pPr"), "algn").value_or("");
    for (xmlNode* child = p->children; child; child = child->next) {
      if (IsElement(child, kA, "r")) {
        paragraph.runs.push_back(ReadRunProperties(Child(child, kA, "rPr"), TextOf(Child(child, kA, "t"))));
      } else if (IsElement(child, kA, "br")) {
        // A line break keeps its own run properties and becomes a run whose text is a vertical
        // tab.
        paragraph.runs.push_back(ReadRunProperties(Child(child, kA, "rPr"), "\v"));
      } else if (IsElement(child, kA, "endParaRPr")) {
        // Only the size of the end-of-paragraph properties is kept, in points as for runs.
        if (std::optional<std::int64_t> size = IntAttr(child, "sz")) paragraph.end_size = *size / 100.0;
      }
    }
  }
}

void ReadText(xmlNode* body, PptxShape& shape) {
  shape.vertical = Attr(Child(body, kA, "bodyPr"), "vert").value_or("");
  ReadParagraphs(body, shape.paragraphs);
}

// The column count comes from tblGrid, not from any row. Cells are numbered from 1 by their order
// within the row: in a row of three a:tc where the first has gridSpan="2", the cells get columns
// 1, 2 and 3, and the second is marked covered by its hMerge.
void ReadTable(xmlNode* table, PptxShape& shape) {
  shape.table_columns = static_cast<std::uint32_t>(Children(Child(table, kA, "tblGrid"), kA, "gridCol").size());
  for (xmlNode* tr : Children(table, kA, "tr")) {
    ++shape.table_rows;
    std::uint32_t column = 0;
    for (xmlNode* tc : Children(tr, kA, "tc")) {
      PptxTableCell& cell = shape.table_cells.emplace_back();
      cell.row = shape.table_rows;
      cell.column = ++column;
      cell.rows = static_cast<std::uint32_t>(IntAttr(tc, "rowSpan").value_or(1));
      cell.columns = static_cast<std::uint32_t>(IntAttr(tc, "gridSpan").value_or(1));
      cell.covered = Flag(tc, "hMerge") || Flag(tc, "vMerge");
      ReadParagraphs(Child(tc, kA, "txBody"), cell.paragraphs);
    }
  }
}

// All four of off/@x, off/@y, ext/@cx and ext/@cy must parse, or there is no box; x="1270000"
// gives 100 points.
std::optional<Box> ReadBox(xmlNode* xfrm) {
  xmlNode* off = Child(xfrm, kA, "off");
  xmlNode* ext = Child(xfrm, kA, "ext");
  std::optional<std::int64_t> x = IntAttr(off, "x"), y = IntAttr(off, "y"), cx = IntAttr(ext, "cx"), cy = IntAttr(ext, "cy");
  if (!x || !y || !cx || !cy) return std::nullopt;
  return Box{PointsFromEmu(*x), PointsFromEmu(*y), PointsFromEmu(*cx), PointsFromEmu(*cy)};
}

// Reads the non-visual properties that every shape kind shares. It then reads either a graphic
// frame's transform and graphicData (embedded object, table, chart) or another shape's spPr
// transform and text body.
void ReadShape(Package& package, const std::string& slide_part, xmlNode* node, PptxShape& shape) {
  shape.element = reinterpret_cast<const char*>(node->name);
  xmlNode* non_visual = nullptr;
  // The non-visual group's name differs by shape kind (nvSpPr, nvGraphicFramePr, nvPicPr), so the
  // first element child whose name starts with "nv" is taken; its namespace is not checked.
  for (xmlNode* child = node->children; child && !non_visual; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(child->name)).starts_with("nv")) {
      non_visual = child;
    }
  }
  xmlNode* c_nv = Child(non_visual, kP, "cNvPr");
  // A missing or unparsable id reads as 0.
  shape.id = static_cast<std::uint32_t>(IntAttr(c_nv, "id").value_or(0));
  shape.name = Attr(c_nv, "name").value_or("");
  // Only txBox="1" marks a text box here; unlike Flag, "true" does not.
  shape.text_box = Attr(Child(non_visual, kP, "cNvSpPr"), "txBox").value_or("") == "1";
  if (xmlNode* ph = Child(Child(non_visual, kP, "nvPr"), kP, "ph")) {
    shape.placeholder = true;
    shape.placeholder_type = Attr(ph, "type").value_or("obj");
    if (std::optional<std::int64_t> idx = IntAttr(ph, "idx")) shape.placeholder_index = static_cast<std::uint32_t>(*idx);
  }
  // A graphic frame keeps its transform directly under p:xfrm rather than under spPr, and has no
  // p:txBody, hence the early return below.
  if (shape.element == "graphicFrame") {
    shape.box = ReadBox(Child(node, kP, "xfrm"));
    xmlNode* data = Descend(Child(node, kA, "graphic"), kA, {"graphicData"});
    // The oleObj's r:id names the embedded package, and its p:pic blip names the preview picture;
    // both are resolved from the slide's relationships and read whole.
    if (xmlNode* ole = Child(data, kP, "oleObj")) {
      shape.prog_id = Attr(ole, "progId").value_or("");
      shape.embedded_part = package.Target(slide_part, RelAttr(ole, "id").value_or(""));
      shape.embedded_content_type = package.reader.ContentType(shape.embedded_part);
      shape.embedded_bytes = package.Bytes(shape.embedded_part);
      xmlNode* blip = Child(Child(Child(ole, kP, "pic"), kP, "blipFill"), kA, "blip");
      shape.picture_part = package.Target(slide_part, RelAttr(blip, "embed").value_or(""));
      shape.picture_bytes = package.Bytes(shape.picture_part);
    }
    if (xmlNode* table = Child(data, kA, "tbl")) ReadTable(table, shape);
    constexpr std::string_view kChartNs = "http://schemas.openxmlformats.org/drawingml/2006/chart";
    if (xmlNode* chart = Child(data, kChartNs, "chart")) {
      shape.chart_part = package.Target(slide_part, RelAttr(chart, "id").value_or(""));
      shape.chart_xml = package.Bytes(shape.chart_part);
      std::vector<package::Relationship> relationships;
      // The chart part's own relationships are read directly, bypassing the cache. Each
      // package-type relationship overwrites the embedded fields, so the last one wins.
      if (package.reader.Relationships(shape.chart_part, relationships).ok()) {
        for (const package::Relationship& r : relationships) {
          if (r.type != RelationshipType("package")) continue;
          shape.embedded_part = package::ResolveTarget(shape.chart_part, r.target);
          shape.embedded_content_type = package.reader.ContentType(shape.embedded_part);
          shape.embedded_bytes = package.Bytes(shape.embedded_part);
        }
      }
    }
    return;
  }
  // Shapes without a p:txBody, such as pictures, leave paragraphs and vertical empty.
  shape.box = ReadBox(Child(Child(node, kP, "spPr"), kA, "xfrm"));
  if (xmlNode* body = Child(node, kP, "txBody")) ReadText(body, shape);
}

}  // namespace

// Runs are joined with no separator; a line break is already a "\v" inside its run's text.
std::string PptxParagraph::Text() const {
  std::string text;
  for (const PptxRun& run : runs) text += run.text;
  return text;
}

// Paragraphs are separated, not terminated: paragraphs "a" and "b" give "a\rb", and no paragraphs
// give an empty string.
std::string PptxShape::Text() const {
  std::string text;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) text += '\r';
    text += paragraphs[i].Text();
  }
  return text;
}

// presentation is added to, not cleared: slides are appended to the existing vector, while the
// part names, content type and slide size are overwritten.
Status ReadPptx(std::string bytes, PptxPresentation& presentation) {
  Package package;
  TABULYX_RETURN_IF_FAILED(package.reader.Open(std::move(bytes)));
  presentation.part_names = package.reader.PartNames();
  const std::string main = package.reader.PackagePartOfType(RelationshipType("officeDocument"));
  if (main.empty()) return Status::Failure(com::E_INVALIDARG, "The package has no main part");
  presentation.main_content_type = package.reader.ContentType(main);
  xml::Document document;
  TABULYX_RETURN_IF_FAILED(package.Parse(main, document));
  xmlNode* root = document.DocumentElement().raw();
  xmlNode* size = Child(root, kP, "sldSz");
  // sldSz is in EMU: cx="12192000" gives 960 points. A missing sldSz leaves both dimensions at 0.
  presentation.slide_width = PointsFromEmu(IntAttr(size, "cx").value_or(0));
  presentation.slide_height = PointsFromEmu(IntAttr(size, "cy").value_or(0));
  for (xmlNode* entry : Children(Child(root, kP, "sldIdLst"), kP, "sldId")) {
    PptxSlide& slide = presentation.slides.emplace_back();
    // This is the sldId's own id attribute; its r:id, read next, names the slide part's
    // relationship instead.
    slide.id = static_cast<std::uint32_t>(IntAttr(entry, "id").value_or(0));
    slide.part_name = package.Target(main, RelAttr(entry, "id").value_or(""));
    // The first slide without a part stops the whole read, and the entry just added stays in
    // slides.
    if (slide.part_name.empty()) return Broken(main, "a slide of the list has no part");
    std::vector<package::Relationship> relationships;
    // Unlike RelationshipsOf, a slide whose relationships cannot be read fails the whole read.
    TABULYX_RETURN_IF_FAILED(package.reader.Relationships(slide.part_name, relationships));
    for (const package::Relationship& r : relationships) {
      // If a slide has several layout relationships, the last one wins; with none, layout_part and
      // layout_type stay empty.
      if (r.type == RelationshipType("slideLayout")) slide.layout_part = package::ResolveTarget(slide.part_name, r.target);
    }
    if (!slide.layout_part.empty()) {
      xml::Document layout;
      TABULYX_RETURN_IF_FAILED(package.Parse(slide.layout_part, layout));
      // A layout root without a type attribute reads as "cust".
      slide.layout_type = Attr(layout.DocumentElement().raw(), "type").value_or("cust");
    }
    xml::Document slide_xml;
    TABULYX_RETURN_IF_FAILED(package.Parse(slide.part_name, slide_xml));
    xmlNode* tree = Descend(slide_xml.DocumentElement().raw(), kP, {"cSld", "spTree"});
    for (xmlNode* child = tree ? tree->children : nullptr; child; child = child->next) {
      // The group's own properties at the head of spTree are not shapes. Every other element,
      // groups included, becomes one shape, and a group's members are not descended into.
      if (child->type != XML_ELEMENT_NODE || IsElement(child, kP, "nvGrpSpPr") || IsElement(child, kP, "grpSpPr")) continue;
      ReadShape(package, slide.part_name, child, slide.shapes.emplace_back());
    }
  }
  return {};
}

Status ReadPptxFile(std::u16string_view path, PptxPresentation& presentation) {
  std::string bytes;
  // A file that cannot be read fails with E_FAIL naming the path; only after reading does ReadPptx
  // judge the contents.
  if (!fs::ReadFile(path, bytes)) return Status::Failure(com::E_FAIL, "Cannot read \"" + com::Narrow(path) + "\"");
  return ReadPptx(std::move(bytes), presentation);
}

}  // namespace tabulyx::office::presentation
