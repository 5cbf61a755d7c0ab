/*
 * Builds a slide part's XML as one string. SlidePartXml writes the XML declaration and the root
 * group of the shape tree, then walks the slide's shapes in order. It hands each shape to a writer
 * for its kind: a chart frame, a worksheet object frame or a text shape. Every writer appends to
 * the same output string, and text shapes reuse AppendParagraphsXml for their paragraphs, runs,
 * line breaks and run properties. Places and sizes come in points and are written in EMU through
 * EmuFromPoints, and text passes through AppendEscaped before it enters character data or an
 * attribute.
 */
#include "platform/office/presentation/slide_xml.h"

#include <charconv>
#include <cstdio>

#include "platform/office/drawingml/embedded_chart.h"
#include "platform/office/package/package_xml.h"
#include "platform/office/presentation/geometry.h"

namespace tabulyx::office::presentation {
namespace {

// Text as XML character data; control characters other than the tab have
// no place in it and are left out.
void AppendEscaped(std::string& out, std::string_view text) {
  // Of the two quote marks only the double quote is escaped, since every attribute here is written
  // in double quotes and so an apostrophe needs none.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Drops bytes below 0x20 except the tab, so a stray newline or '\v' never reaches the XML;
        // bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') break;
        out += c;
    }
  }
}

void AppendNumber(std::string& out, std::int64_t value) {
  // 24 bytes hold the longest int64 text (20 characters with the minus sign), so to_chars cannot
  // run out of room.
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void AppendAttribute(std::string& out, std::string_view name, std::int64_t value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(out, value);
  out += '"';
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendEscaped(out, value);
  out += '"';
}

std::string Hex(std::uint32_t rgb) {
  char buffer[8];
  // Masking to 24 bits keeps the output at exactly six digits (0x1FF0000 gives "FF0000"), which
  // fits the 8-byte buffer with its terminator.
  std::snprintf(buffer, sizeof buffer, "%06X", rgb & 0xFFFFFF);
  return buffer;
}

// <a:rPr>, <a:endParaRPr> or the run properties of a break.
void AppendRunProperties(std::string& out, std::string_view tag, const RunProperties& font) {
  out += '<';
  out += tag;
  // Sizes are written in hundredths of a point, rounded: 13.5 pt gives sz="1350". Each attribute
  // appears only when the run sets it, so unset parts stay inherited.
  if (font.size) AppendAttribute(out, "sz", std::llround(*font.size * 100));
  if (font.bold) AppendAttribute(out, "b", *font.bold ? "1" : "0");
  if (font.italic) AppendAttribute(out, "i", *font.italic ? "1" : "0");
  if (font.underline) AppendAttribute(out, "u", *font.underline ? "sng" : "none");
  if (font.strike) AppendAttribute(out, "strike", *font.strike ? "sngStrike" : "noStrike");
  // baseline is in thousandths of a percent of the line: 30000 raises the text by 30% and -25000
  // lowers it by 25%.
  if (font.position == TextPosition::Superscript) AppendAttribute(out, "baseline", "30000");
  if (font.position == TextPosition::Subscript) AppendAttribute(out, "baseline", "-25000");
  AppendAttribute(out, "dirty", "0");
  // With no colour and no font name there are no child elements, so the tag closes itself.
  if (!font.color.IsSet() && !font.font_name) {
    out += "/>";
    return;
  }
  out += '>';
  // When both an RGB value and a scheme colour are set, the RGB value wins.
  if (font.color.rgb) {
    out += "<a:solidFill><a:srgbClr val=\"" + Hex(*font.color.rgb) + "\"/></a:solidFill>";
  } else if (font.color.scheme) {
    out += std::string("<a:solidFill><a:schemeClr val=\"") + ThemeColorName(*font.color.scheme) + "\"/></a:solidFill>";
  }
  if (font.font_name) {
    // The one font name is given for Latin, East Asian and complex scripts alike, so every
    // character of the run uses it.
    for (const char* script : {"a:latin", "a:ea", "a:cs"}) {
      out += '<';
      out += script;
      AppendAttribute(out, "typeface", *font.font_name);
      out += "/>";
    }
  }
  out += "</";
  out += tag;
  out += '>';
}

const char* AlignmentValue(ParagraphAlignment alignment) {
  switch (alignment) {
    case ParagraphAlignment::Left: return "l";
    case ParagraphAlignment::Center: return "ctr";
    case ParagraphAlignment::Right: return "r";
    case ParagraphAlignment::Justify: return "just";
    case ParagraphAlignment::Distribute: return "dist";
  }
  // Reached only for a value outside the enum's cases, which falls back to left.
  return "l";
}

void AppendRun(std::string& out, const TextRun& run) {
  std::string_view text = run.text;
  size_t start = 0;
  // Splits the text at each '\v'. The pieces become <a:r> runs, and each '\v' becomes an <a:br>
  // with the same properties. "ab\vc" gives run "ab", a break, then run "c". "\v" alone gives a
  // lone break, and an empty text writes nothing. The <= lets the piece after a trailing '\v' be
  // checked, and stop > start keeps empty runs out.
  while (start <= text.size()) {
    const size_t stop = std::min(text.find('\v', start), text.size());
    if (stop > start) {
      out += "<a:r>";
      AppendRunProperties(out, "a:rPr", run.font);
      out += "<a:t>";
      AppendEscaped(out, text.substr(start, stop - start));
      out += "</a:t></a:r>";
    }
    if (stop == text.size()) break;
    out += "<a:br>";
    AppendRunProperties(out, "a:rPr", run.font);
    out += "</a:br>";
    start = stop + 1;
  }
}

void AppendOffsetAndExtent(std::string& out, const Box& box) {
  out += "<a:off";
  AppendAttribute(out, "x", EmuFromPoints(box.left));
  AppendAttribute(out, "y", EmuFromPoints(box.top));
  out += "/><a:ext";
  // Offsets keep their sign, but extents are clamped at zero because cx and cy take no negative
  // value.
  AppendAttribute(out, "cx", std::max<std::int64_t>(0, EmuFromPoints(box.width)));
  AppendAttribute(out, "cy", std::max<std::int64_t>(0, EmuFromPoints(box.height)));
  out += "/>";
}

void AppendNonVisual(std::string& out, const Shape& shape) {
  out += "<p:cNvPr";
  AppendAttribute(out, "id", shape.Id());
  AppendAttribute(out, "name", shape.Name());
  out += "/>";
}

void AppendPlaceholder(std::string& out, const LayoutPlaceholder& placeholder) {
  out += "<p:ph";
  // "obj" is PresentationML's default placeholder type, so it is left out; idx is written only
  // when the placeholder has one.
  if (placeholder.type != "obj") AppendAttribute(out, "type", placeholder.type);
  if (placeholder.index) AppendAttribute(out, "idx", *placeholder.index);
  out += "/>";
}

void AppendTextShape(std::string& out, const Shape& shape) {
  // Precondition: the shape has a text frame, and SlidePartXml calls this only then.
  const TextFrame& frame = *shape.text_frame();
  out += "<p:sp><p:nvSpPr>";
  AppendNonVisual(out, shape);
  if (const LayoutPlaceholder* placeholder = shape.placeholder()) {
    // A placeholder is locked against grouping and names its layout placeholder through <p:ph>;
    // any other text shape is marked as a text box.
    out += "<p:cNvSpPr><a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr>";
    AppendPlaceholder(out, *placeholder);
    out += "</p:nvPr></p:nvSpPr>";
  } else {
    out += "<p:cNvSpPr txBox=\"1\"/><p:nvPr/></p:nvSpPr>";
  }
  // Without a set box, the empty <p:spPr/> leaves the position to the layout placeholder. A
  // placeholder also gets no geometry or fill of its own, so those come from the layout too.
  if (shape.box_set()) {
    out += "<p:spPr><a:xfrm>";
    AppendOffsetAndExtent(out, shape.box());
    out += "</a:xfrm>";
    if (!shape.placeholder()) out += "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/>";
    out += "</p:spPr>";
  } else {
    out += "<p:spPr/>";
  }
  out += "<p:txBody>";
  if (shape.placeholder()) {
    // Orientation is written only for text boxes; a placeholder's body properties come from its
    // layout.
    out += "<a:bodyPr/>";
  } else {
    // A text box wraps at its width and grows with its text, as
    // PowerPoint's text boxes do.
    out += "<a:bodyPr wrap=\"square\" rtlCol=\"0\"";
    // Upward text is written as vert270 and downward text as vert. Any other orientation writes no
    // vert attribute and stays horizontal.
    if (frame.Orientation() == TextOrientation::Upward) out += " vert=\"vert270\"";
    if (frame.Orientation() == TextOrientation::Downward) out += " vert=\"vert\"";
    out += "><a:spAutoFit/></a:bodyPr>";
  }
  out += "<a:lstStyle/>";
  AppendParagraphsXml(out, frame.body());
  out += "</p:txBody></p:sp>";
}

// A chart object: a frame showing the chart part, which PowerPoint and
// every other viewer draw themselves.
void AppendChartFrame(std::string& out, const Shape& shape, const EmbeddedObjectParts& parts) {
  // The c prefix is declared on the frame itself, so the chart markup placed inside it resolves.
  out += "<p:graphicFrame xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><p:nvGraphicFramePr>";
  AppendNonVisual(out, shape);
  out += "<p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm>";
  AppendOffsetAndExtent(out, shape.box());
  out += "</p:xfrm>";
  out += drawingml::ChartGraphicXml(parts.chart_relationship);
  out += "</p:graphicFrame>";
}

void AppendEmbeddedObject(std::string& out, const Shape& shape, const EmbeddedObjectParts& parts) {
  // Precondition: the shape has an OLE object, and its relationship ids are in `parts`.
  const OleObject& object = *shape.OLEFormat();
  out += "<p:graphicFrame><p:nvGraphicFramePr>";
  AppendNonVisual(out, shape);
  out += "<p:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></p:cNvGraphicFramePr><p:nvPr/>"
         "</p:nvGraphicFramePr><p:xfrm>";
  AppendOffsetAndExtent(out, shape.box());
  out += "</p:xfrm><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/presentationml/2006/ole\">"
         "<p:oleObj name=\"Worksheet\"";
  // r:id points at the embedded package and r:embed below points at its picture; imgW and imgH
  // take the shape's size in EMU, clamped at zero.
  AppendAttribute(out, "r:id", parts.package_relationship);
  AppendAttribute(out, "imgW", std::max<std::int64_t>(0, EmuFromPoints(shape.Width())));
  AppendAttribute(out, "imgH", std::max<std::int64_t>(0, EmuFromPoints(shape.Height())));
  AppendAttribute(out, "progId", object.ProgID());
  // The picture shows the cells wherever the object is not opened.
  out += "><p:embed/><p:pic><p:nvPicPr><p:cNvPr id=\"0\" name=\"\"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>"
         "<a:blip";
  AppendAttribute(out, "r:embed", parts.picture_relationship);
  out += "/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr><a:xfrm>";
  // The picture gets the same box as the frame, so it covers exactly the object's area.
  AppendOffsetAndExtent(out, shape.box());
  out += "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic></p:oleObj></a:graphicData>"
         "</a:graphic></p:graphicFrame>";
}

}  // namespace

void AppendParagraphsXml(std::string& out, const TextBody& body) {
  // A paragraph writes its alignment only when set, then its runs, then <a:endParaRPr> from its
  // end font, which is where an empty paragraph's font and size come from.
  for (const TextParagraph& paragraph : body.paragraphs()) {
    out += "<a:p>";
    if (paragraph.alignment) {
      out += "<a:pPr algn=\"";
      out += AlignmentValue(*paragraph.alignment);
      out += "\"/>";
    }
    for (const TextRun& run : paragraph.runs) AppendRun(out, run);
    AppendRunProperties(out, "a:endParaRPr", paragraph.end);
    out += "</a:p>";
  }
}

std::string SlidePartXml(const Slide& slide, const std::unordered_map<const Shape*, EmbeddedObjectParts>& objects) {
  // The shape tree's root group is written with id 1 and an all-zero transform before any shape.
  std::string out(package::kXmlDeclaration);
  out += "<p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
         "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"><p:cSld><p:spTree>"
         "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm>"
         "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" cy=\"0\"/>"
         "</a:xfrm></p:grpSpPr>";
  const Shapes& shapes = slide.shapes();
  // Shapes is indexed from 1 to Count(). Shapes are written in that order, which is their stacking
  // order in the tree.
  for (int i = 1; i <= shapes.Count(); ++i) {
    const Shape& shape = *shapes.Item(i);
    if (shape.OLEFormat()) {
      auto found = objects.find(&shape);
      // An embedded object with no entry in `objects` has no relationship to point at, so it is
      // left out of the tree. Shapes that are neither objects nor text are skipped as well.
      if (found == objects.end()) continue;
      if (shape.OLEFormat()->kind() == OleObject::Kind::Chart) AppendChartFrame(out, shape, found->second);
      else AppendEmbeddedObject(out, shape, found->second);
    } else if (shape.text_frame()) {
      AppendTextShape(out, shape);
    }
  }
  out += "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>";
  return out;
}

}  // namespace tabulyx::office::presentation
