/*
 * Writes the w:document part in one pass, keeping mark-up in a string buffer that is handed to the
 * sink when it reaches 256 KiB between blocks, and once more at the end. Before anything is
 * written, CollectMarkers turns every bookmark and every table of contents entry into start and
 * end markers, grouped per paragraph and sorted by offset. WriteParagraph then points current_ at
 * the paragraph's list, and WriteItems and EmitMarkersUpTo use that list up while walking the
 * items, cutting text runs where a marker falls inside one. New bookmark and drawing ids start
 * above the highest ones the template used. Tables recurse into their cells' stories, and the
 * template's own section mark-up is written back unchanged when there is one.
 */
#include "platform/office/wordprocessing/document_part_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/office/drawingml/embedded_chart.h"
#include "platform/office/package/package_xml.h"
#include "platform/office/wordprocessing/inline_shapes.h"
#include "platform/office/wordprocessing/table_layout.h"
#include "platform/office/wordprocessing/wordml.h"

namespace tabulyx::office::wordprocessing {
namespace {

// The buffer size at which MaybeFlush hands the mark-up to the sink: 256 << 10 is 262144 bytes.
constexpr size_t kFlushSize = size_t{256} << 10;
// The largest size_t; passed to EmitMarkersUpTo to write every marker left in the paragraph,
// including any whose offset lies past its last item.
constexpr size_t kNoOffset = static_cast<size_t>(-1);

// The prefixes the engine's own mark-up uses.
constexpr std::pair<const char*, std::string_view> kOwnNamespaces[] = {
    {"w", kWordNamespace},
    {"r", kRelationshipsNamespace},
    {"wp", kWordDrawingNamespace},
    {"a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"pic", kPictureNamespace},
    {"c", "http://schemas.openxmlformats.org/drawingml/2006/chart"},
};

// Appends UTF-8 text escaped for character data or an attribute value;
// what XML cannot carry (control characters, broken UTF-8, U+FFFE/FFFF)
// becomes U+FFFD, so the part always parses.
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // ASCII: the four characters that have meaning in XML are escaped, while the apostrophe is
    // not, and this file writes every attribute value in double quotes; tab, line feed and
    // carriage return pass through unchanged.
    if (c < 0x80) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
          if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') out += kReplacement;
          else out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    // Sequence length comes from the lead byte: C2–DF gives two, E0–EF three, F0–F4 four.
    // Continuation bytes (80–BF), C0, C1 and F5 upward give 0 and are rejected, which excludes the
    // overlong two-byte forms and values beyond the four-byte range.
    size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    bool valid = length > 0 && i + length <= text.size();
    // Every byte after the lead must be a continuation byte (10xxxxxx); a sequence cut short at
    // the end of the text has already failed the bounds test.
    for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (valid && length == 3) {
      const auto c1 = static_cast<unsigned char>(text[i + 1]), c2 = static_cast<unsigned char>(text[i + 2]);
      // Three-byte forms rejected: E0 followed by a byte below A0 (overlong), ED followed by A0 or
      // above (UTF-16 surrogates), and EF BF BE/BF, the two noncharacters named above.
      if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xEF && c1 == 0xBF && c2 >= 0xBE)) valid = false;
    }
    if (valid && length == 4) {
      const auto c1 = static_cast<unsigned char>(text[i + 1]);
      // Four-byte forms rejected: F0 followed by a byte below 90 (overlong), and F4 followed by 90
      // or above (beyond U+10FFFF).
      if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90)) valid = false;
    }
    if (valid) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // Only the rejected byte is replaced and skipped, and scanning resumes at the next byte: a
      // lone E2 followed by 'a' gives one replacement and then 'a', and each stray continuation
      // byte gets a replacement of its own.
      out += kReplacement;
      ++i;
    }
  }
}

// A bookmarkStart or bookmarkEnd to write inside a paragraph at a character offset; name points
// into the Document's bookmark list or into the context's contents entries, both of which the
// writer holds by reference for its whole life.
struct Marker {
  size_t offset;
  int order;  // at one offset: ends of other bookmarks, starts, ends of empty ones
  bool start;
  int id;
  const std::string* name;
};

// The state of one write: the output buffer, the marker lists keyed by paragraph, the cursor into
// the list of the paragraph being written, and the next drawing number. Write collects the markers
// and sets the drawing number before it writes anything.
class PartWriter {
 public:
  PartWriter(const Document& document, const DocumentPartContext& context, xml::XmlSink& sink)
      : document_(document), context_(context), sink_(sink) {}

  com::HRESULT Write();

 private:
  // Empties the buffer even when the sink fails; the failure is returned, and the callers stop
  // writing on it.
  com::HRESULT Flush() {
    if (out_.empty()) return com::S_OK;
    const com::HRESULT hr = sink_.Write(out_);
    out_.clear();
    return hr;
  }
  // Called only between blocks (of the body or of a cell), so one long paragraph stays whole in
  // the buffer, however large it grows.
  com::HRESULT MaybeFlush() { return out_.size() >= kFlushSize ? Flush() : com::S_OK; }

  void CollectMarkers();
  void AddMarker(const Paragraph* p, Marker marker) { markers_[p].push_back(marker); }

  com::HRESULT WriteStory(const Story& story);
  com::HRESULT WriteParagraph(const Paragraph& p);
  void WriteTable(const Table& table);
  void OpenParagraph(const Paragraph& p);
  void OpenParagraphWithStyle(const std::string& style_id);
  void WriteItems(const Paragraph& p, size_t from, size_t to, size_t offset);
  void EmitMarkersUpTo(size_t offset);
  void WriteItem(const Inline& item);
  void WriteTextRun(const PropertyList& props, std::string_view text);
  void WriteDrawing(const Inline& item);
  void WriteContents(const Paragraph& p, size_t index, size_t offset);
  void WriteFieldStart(const TableOfContents& field);
  void WriteBorders(const Borders& borders, bool shadow, const char* wrapper);
  void WriteSection();

  const Document& document_;
  const DocumentPartContext& context_;
  xml::XmlSink& sink_;
  std::string out_;
  // One marker list per paragraph, sorted by offset and then by order in CollectMarkers.
  std::unordered_map<const Paragraph*, std::vector<Marker>> markers_;
  const std::vector<Marker>* current_ = nullptr;  // the markers of the paragraph being written
  // Index of the next unwritten marker in *current_; reset to 0 for each paragraph.
  size_t next_marker_ = 0;
  // Number for the next wp:docPr id and drawing name; Write starts it one above the template's
  // highest docPr id.
  int next_drawing_id_ = 1;
};

void PartWriter::CollectMarkers() {
  const auto& bookmarks = document_.bookmarks();
  // Ids follow the template's highest bookmark id, so they never clash with bookmark mark-up kept
  // raw. With max_bookmark_id 7 and two bookmarks, the bookmarks get 8 and 9 and the first
  // contents entry gets 10; with -1 (none found) the ids start at 0.
  const int first_id = document_.package().max_bookmark_id + 1;
  for (size_t k = 0; k < bookmarks.size(); ++k) {
    const Bookmark& b = bookmarks[k];
    const int id = first_id + static_cast<int>(k);
    const bool empty = b.span.collapsed();
    // Order ranks at one offset: the end of a non-empty bookmark (0) comes before any start (1),
    // so adjacent bookmarks do not overlap, and the end of a collapsed bookmark (2) comes after
    // its own start.
    AddMarker(b.span.start.paragraph, {b.span.start.offset, 1, true, id, &b.name});
    AddMarker(b.span.end.paragraph, {b.span.end.offset, empty ? 2 : 0, false, id, &b.name});
  }
  int id = first_id + static_cast<int>(bookmarks.size());
  // Each contents entry gets a hidden bookmark around its whole heading paragraph, from 0 to the
  // paragraph's Length, named entry.bookmark; the table of contents hyperlinks point at it.
  for (const ContentsEntry& entry : context_.contents) {
    AddMarker(entry.heading, {0, 1, true, id, &entry.bookmark});
    AddMarker(entry.heading, {entry.heading->Length(), 0, false, id, &entry.bookmark});
    ++id;
  }
  for (auto& [paragraph, list] : markers_) {
    // stable_sort keeps markers of equal offset and order in the order they were added: the
    // Document's bookmarks in list order, then the contents entries.
    std::stable_sort(list.begin(), list.end(), [](const Marker& a, const Marker& b) {
      return a.offset != b.offset ? a.offset < b.offset : a.order < b.order;
    });
  }
}

com::HRESULT PartWriter::Write() {
  CollectMarkers();
  // Drawing numbers continue after the template's highest docPr id, which the reader keeps at 0 or
  // more, so the first number is at least 1.
  next_drawing_id_ = document_.package().max_drawing_id + 1;
  out_ += package::kXmlDeclaration;
  out_ += "<w:document";
  std::vector<std::string> declared;
  // The template's declarations go first, in its order; an empty prefix is written as the default
  // namespace (xmlns=).
  for (const auto& [prefix, uri] : document_.package().namespaces) {
    out_ += prefix.empty() ? " xmlns=\"" : " xmlns:" + prefix + "=\"";
    AppendEscaped(out_, uri);
    out_ += '"';
    declared.push_back(prefix);
  }
  // The engine's own prefixes are added only when the template did not declare them. The reader
  // refuses a template that binds one of them to another URI, so a prefix skipped here still means
  // what this mark-up expects.
  for (const auto& [prefix, uri] : kOwnNamespaces) {
    if (std::find(declared.begin(), declared.end(), prefix) != declared.end()) continue;
    out_ += " xmlns:";
    out_ += prefix;
    out_ += "=\"";
    out_ += uri;
    out_ += '"';
  }
  if (!document_.package().ignorable.empty()) {
    out_ += " mc:Ignorable=\"";
    AppendEscaped(out_, document_.package().ignorable);
    out_ += '"';
  }
  out_ += "><w:body>";
  // If a flush fails inside the body, the write stops and nothing after that point is written.
  if (com::HRESULT hr = WriteStory(document_.body()); com::Failed(hr)) return hr;
  // The section properties follow the body's last paragraph, as the body's final child.
  WriteSection();
  out_ += "</w:body></w:document>";
  // This final flush writes whatever is left, closing tags included.
  return Flush();
}

com::HRESULT PartWriter::WriteStory(const Story& story) {
  const auto& blocks = story.blocks();
  for (const Block& block : blocks) {
    if (const Paragraph* p = AsParagraph(block)) {
      if (com::HRESULT hr = WriteParagraph(*p); com::Failed(hr)) return hr;
    } else if (const Table* t = AsTable(block)) {
      WriteTable(*t);
    } else {
      // Raw blocks are written back as their XML, unchanged.
      out_ += std::get<RawBlock>(block).xml;
    }
    if (com::HRESULT hr = MaybeFlush(); com::Failed(hr)) return hr;
  }
  // A cell ends in a paragraph, and so does a body before its section.
  if (blocks.empty() || !AsParagraph(blocks.back())) out_ += "<w:p/>";
  return com::S_OK;
}

void PartWriter::OpenParagraph(const Paragraph& p) {
  out_ += "<w:p>";
  std::string style;
  // Only an index inside the saved style sheet gets a pStyle; a negative or out-of-range index
  // writes none.
  if (p.style >= 0 && static_cast<size_t>(p.style) < context_.styles->size())
    style = ValueElement("pStyle", context_.styles->style(p.style).id);
  p.props.Write(out_, PropertyKind::Paragraph, "w:pPr", style);
}

// Used for contents entry paragraphs, which have no Paragraph of their own: a pPr holding only the
// style, and left empty when the style id is empty.
void PartWriter::OpenParagraphWithStyle(const std::string& style_id) {
  out_ += "<w:p><w:pPr>";
  if (!style_id.empty()) out_ += ValueElement("pStyle", style_id);
  out_ += "</w:pPr>";
}

// Writes every pending marker at or before `offset`, so a marker at an item's offset comes before
// that item. Does nothing when the paragraph has no markers (current_ null).
void PartWriter::EmitMarkersUpTo(size_t offset) {
  if (!current_) return;
  for (; next_marker_ < current_->size() && (*current_)[next_marker_].offset <= offset; ++next_marker_) {
    const Marker& m = (*current_)[next_marker_];
    if (m.start) {
      out_ += "<w:bookmarkStart w:id=\"" + std::to_string(m.id) + "\" w:name=\"";
      AppendEscaped(out_, *m.name);
      out_ += "\"/>";
    } else {
      out_ += "<w:bookmarkEnd w:id=\"" + std::to_string(m.id) + "\"/>";
    }
  }
}

void PartWriter::WriteTextRun(const PropertyList& props, std::string_view text) {
  if (text.empty()) return;
  out_ += "<w:r>";
  props.Write(out_, PropertyKind::Run, "w:rPr");
  // xml:space="preserve" is added when the text starts or ends with a space or holds two spaces in
  // a row, the cases where XML readers may drop or collapse spaces: "a b" is written plain, while
  // " a" and "a  b" are preserved.
  const bool keep_space = text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string_view::npos;
  out_ += keep_space ? "<w:t xml:space=\"preserve\">" : "<w:t>";
  AppendEscaped(out_, text);
  out_ += "</w:t></w:r>";
}

// `offset` is the paragraph offset of item `from`; it grows by each item's Length, so inside the
// loop it is always the start of item i.
void PartWriter::WriteItems(const Paragraph& p, size_t from, size_t to, size_t offset) {
  for (size_t i = from; i < to; ++i) {
    const Inline& item = p.content[i];
    const size_t length = item.Length();
    EmitMarkersUpTo(offset);
    if (item.kind == InlineKind::Text) {
      // Bookmarks inside the run split it.
      size_t done = 0;
      // Markers strictly inside the run cut it; a marker at the run's end is left for the next
      // item or for the paragraph's final EmitMarkersUpTo. For "Hello" at offset 10 with a start
      // at 12, this writes "He", the bookmarkStart, then "llo". Two markers at 12 are both written
      // by one EmitMarkersUpTo call.
      while (current_ && next_marker_ < current_->size() && (*current_)[next_marker_].offset < offset + length) {
        const size_t cut = (*current_)[next_marker_].offset - offset;
        WriteTextRun(item.props, std::string_view(item.text).substr(done, cut - done));
        done = cut;
        EmitMarkersUpTo(offset + cut);
      }
      WriteTextRun(item.props, std::string_view(item.text).substr(done));
    } else {
      WriteItem(item);
    }
    offset += length;
  }
}

void PartWriter::WriteItem(const Inline& item) {
  switch (item.kind) {
    case InlineKind::Text: WriteTextRun(item.props, item.text); return;
    // Raw items (template mark-up such as hyperlinks, fields, bookmark elements that were not
    // adopted, or whole runs) are written as they are.
    case InlineKind::Raw: out_ += item.text; return;
    case InlineKind::Tab:
      out_ += "<w:r>";
      item.props.Write(out_, PropertyKind::Run, "w:rPr");
      out_ += "<w:tab/></w:r>";
      return;
    case InlineKind::Break:
      out_ += "<w:r>";
      item.props.Write(out_, PropertyKind::Run, "w:rPr");
      out_ += item.break_type == BreakType::Page     ? "<w:br w:type=\"page\"/>"
              : item.break_type == BreakType::Column ? "<w:br w:type=\"column\"/>"
                                                     : "<w:br/>";
      out_ += "</w:r>";
      return;
    case InlineKind::Picture:
    case InlineKind::Chart: WriteDrawing(item); return;
    case InlineKind::TableOfContents: return;  // written by WriteContents
  }
}

void PartWriter::WriteDrawing(const Inline& item) {
  auto id = context_.relationship_ids.find(item.object.get());
  // An object with no relationship id writes nothing and uses up no drawing number.
  if (id == context_.relationship_ids.end()) return;
  std::int64_t cx = 0, cy = 0;
  std::string name, graphic;
  // Numbers are taken in writing order, which gives each drawing a distinct wp:docPr id and its
  // name; for example, "Picture 4" for the first drawing when the template's highest id was 3.
  const int number = next_drawing_id_++;
  if (item.kind == InlineKind::Picture) {
    const auto& picture = static_cast<const Picture&>(*item.object);
    // Width and height are written exactly as stored, as the extents of wp:extent and, for
    // pictures, a:ext.
    cx = picture.width;
    cy = picture.height;
    name = "Picture " + std::to_string(number);
    graphic = "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
              "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"";
    // The picture's own name goes, escaped, into the graphic's cNvPr; docPr gets the generated
    // name.
    AppendEscaped(graphic, picture.name);
    graphic += "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + id->second +
               "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
               "<a:ext cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
               "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>";
  } else {
    const auto& chart = static_cast<const InlineChart&>(*item.object);
    cx = chart.width;
    cy = chart.height;
    name = "Chart " + std::to_string(number);
    // A chart's graphic frame comes from drawingml and refers to the chart by the same
    // relationship id.
    graphic = drawingml::ChartGraphicXml(id->second);
  }
  out_ += "<w:r>";
  item.props.Write(out_, PropertyKind::Run, "w:rPr");
  out_ += "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" +
          std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
          "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:docPr id=\"" + std::to_string(number) +
          "\" name=\"" + name + "\"/><wp:cNvGraphicFramePr>";
  // Only pictures lock their aspect ratio.
  if (item.kind == InlineKind::Picture) out_ += "<a:graphicFrameLocks noChangeAspect=\"1\"/>";
  out_ += "</wp:cNvGraphicFramePr>";
  out_ += graphic;
  out_ += "</wp:inline></w:drawing></w:r>";
}

// Opens a complex field: begin, the instruction text from FieldCode, then separate. What follows,
// up to an end fldChar, is the field's shown result.
void PartWriter::WriteFieldStart(const TableOfContents& field) {
  out_ += "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">";
  AppendEscaped(out_, field.FieldCode());
  out_ += "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
}

// A paragraph holding a table of contents at item `index` (offset
// `offset`): what stands before it, one paragraph per entry (the first
// opening the field), and what follows it after the field's end.
void PartWriter::WriteContents(const Paragraph& p, size_t index, size_t offset) {
  // `index` must hold a TableOfContents. Only entries whose level lies between its upper and lower
  // heading levels, both inclusive, are listed.
  const auto& field = static_cast<const TableOfContents&>(*p.content[index].object);
  std::vector<const ContentsEntry*> entries;
  for (const ContentsEntry& entry : context_.contents)
    if (entry.level >= field.upper_heading_level && entry.level <= field.lower_heading_level) entries.push_back(&entry);
  // With no entries, the field stays inside its paragraph: the items before it, the field with
  // kNoContentsEntries as its result, then the items after it.
  if (entries.empty()) {
    OpenParagraph(p);
    WriteItems(p, 0, index, 0);
    EmitMarkersUpTo(offset);
    WriteFieldStart(field);
    WriteTextRun({}, kNoContentsEntries);
    out_ += "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    // The items after the field are counted from offset + 1, the position just past the field
    // item.
    WriteItems(p, index + 1, p.content.size(), offset + 1);
    EmitMarkersUpTo(kNoOffset);
    out_ += "</w:p>";
    return;
  }
  // Items before the field (offset > 0) get a paragraph of their own with `p`'s properties, which
  // takes the markers up to the field's offset, so the entries start on a new paragraph.
  const bool before = offset > 0;
  if (before) {
    OpenParagraph(p);
    WriteItems(p, 0, index, 0);
    EmitMarkersUpTo(offset);
    out_ += "</w:p>";
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    // Each entry is a paragraph with the "toc N" style for its level when the saved style sheet
    // has one, and with no style otherwise.
    const int style = context_.styles->Find("toc " + std::to_string(entries[i]->level));
    OpenParagraphWithStyle(style >= 0 ? context_.styles->style(style).id : std::string());
    if (i == 0) {
      // The first entry opens the field. When nothing came before, the markers at offset 0 are
      // written here, ahead of the field's begin.
      if (!before) EmitMarkersUpTo(offset);
      WriteFieldStart(field);
    }
    // Hyperlinks point at the hidden bookmark that CollectMarkers placed around each entry's
    // heading.
    if (field.use_hyperlinks) {
      out_ += "<w:hyperlink w:anchor=\"";
      AppendEscaped(out_, entries[i]->bookmark);
      out_ += "\" w:history=\"1\">";
    }
    WriteTextRun({}, entries[i]->text);
    if (field.use_hyperlinks) out_ += "</w:hyperlink>";
    out_ += "</w:p>";
  }
  // A last paragraph with `p`'s properties closes the field and carries the items after it. `p` is
  // therefore written as the entries plus one or two paragraphs.
  OpenParagraph(p);
  out_ += "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  WriteItems(p, index + 1, p.content.size(), offset + 1);
  EmitMarkersUpTo(kNoOffset);
  out_ += "</w:p>";
}

com::HRESULT PartWriter::WriteParagraph(const Paragraph& p) {
  auto found = markers_.find(&p);
  current_ = found == markers_.end() ? nullptr : &found->second;
  next_marker_ = 0;
  size_t offset = 0;
  // A paragraph holding a table of contents is written entirely by WriteContents, which receives
  // the first such item and its offset.
  for (size_t i = 0; i < p.content.size(); ++i) {
    if (p.content[i].kind == InlineKind::TableOfContents) {
      WriteContents(p, i, offset);
      current_ = nullptr;
      return com::S_OK;
    }
    offset += p.content[i].Length();
  }
  OpenParagraph(p);
  WriteItems(p, 0, p.content.size(), 0);
  // Markers past the last item, such as a bookmark end at the paragraph's length, are written
  // before the paragraph closes.
  EmitMarkersUpTo(kNoOffset);
  out_ += "</w:p>";
  // Cleared so that no marker can be written outside this paragraph.
  current_ = nullptr;
  return com::S_OK;
}

void PartWriter::WriteBorders(const Borders& borders, bool shadow, const char* wrapper) {
  static constexpr const char* kNames[] = {"top", "left", "bottom", "right", "insideH", "insideV"};
  // Written in the schema's order: top, left, bottom, right, inside.
  bool any = false;
  for (const auto& b : borders) any = any || b.has_value();
  // When no side is set, not even the wrapper element is written.
  if (!any) return;
  out_ += '<';
  out_ += wrapper;
  out_ += '>';
  for (int i = 0; i < 6; ++i) {
    const auto& b = borders[static_cast<size_t>(i)];
    if (!b) continue;
    out_ += "<w:";
    out_ += kNames[i];
    // A side set to None is written as w:val="nil" instead of being left out.
    if (b->style == LineStyle::None) {
      out_ += " w:val=\"nil\"/>";
      continue;
    }
    // The colour is "auto" unless one is set; a set colour becomes the low 24 bits as six
    // uppercase hex digits, so 0x1FF8000 gives "FF8000". The 8-byte buffer holds the six digits
    // and the terminator.
    char color[8] = "auto";
    if (b->color) std::snprintf(color, sizeof color, "%06X", *b->color & 0xFFFFFFu);
    // Every side other than None is written as a single line of the stored width.
    out_ += " w:val=\"single\" w:sz=\"" + std::to_string(b->width) + "\" w:space=\"0\" w:color=\"" + color + "\"";
    // The table's shadow flag is put on each of its sides; cell borders are always passed false.
    if (shadow) out_ += " w:shadow=\"1\"";
    out_ += "/>";
  }
  out_ += "</";
  out_ += wrapper;
  out_ += '>';
}

// The width a table may take: the page's text, or the cell it stands in.
int TableRoom(const Table& table) {
  // A table whose story is not a cell's takes the page's text width, which is 1440 twips when the
  // margins leave none.
  const Cell* cell = table.story()->cell();
  if (!cell) return table.document().page().TextWidth();
  int width = 0;
  // A nested table takes the width of the outer grid columns its cell spans, and indices past the
  // grid add nothing: a cell at grid column 1 spanning 2, in a grid of {2000, 3000, 4000}, gives
  // 7000.
  const Table& outer = *cell->row()->table();
  for (int g = cell->GridColumn(); g < cell->GridColumn() + cell->grid_span; ++g)
    if (static_cast<size_t>(g) < outer.grid.size()) width += outer.grid[static_cast<size_t>(g)];
  return width;
}

void PartWriter::WriteTable(const Table& table) {
  // With the width type auto, the grid columns and cell widths below decide the width.
  out_ += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/>";
  WriteBorders(table.borders, table.shadow, "w:tblBorders");
  if (table.left_padding || table.right_padding) {
    out_ += "<w:tblCellMar>";
    if (table.left_padding)
      out_ += "<w:left w:w=\"" + std::to_string(std::lround(*table.left_padding * 20)) + "\" w:type=\"dxa\"/>";
    if (table.right_padding)
      out_ += "<w:right w:w=\"" + std::to_string(std::lround(*table.right_padding * 20)) + "\" w:type=\"dxa\"/>";
    out_ += "</w:tblCellMar>";
  }
  out_ += "</w:tblPr><w:tblGrid>";
  // With fit_to_content, the grid is computed from the cells' content within TableRoom. The
  // table's stored grid stays as it is, and only this output uses the computed one.
  const std::vector<int> grid = table.fit_to_content ? FitColumnsToContent(table, *context_.styles, TableRoom(table)) : table.grid;
  for (int width : grid) out_ += "<w:gridCol w:w=\"" + std::to_string(width) + "\"/>";
  out_ += "</w:tblGrid>";
  for (const auto& row : table.rows()) {
    out_ += "<w:tr>";
    // trPr is written only when a row may not break across pages or repeats as a heading, so plain
    // rows carry none.
    if (!row->allow_break_across_pages || row->heading_format) {
      out_ += "<w:trPr>";
      if (!row->allow_break_across_pages) out_ += "<w:cantSplit/>";
      if (row->heading_format) out_ += "<w:tblHeader/>";
      out_ += "</w:trPr>";
    }
    for (const auto& cell : row->cells()) {
      int width = 0;
      const int first = cell->GridColumn();
      // A cell's width is the sum of the grid columns it spans from its GridColumn, stopping at
      // the end of the grid.
      for (int g = first; g < first + cell->grid_span && static_cast<size_t>(g) < grid.size(); ++g)
        width += grid[static_cast<size_t>(g)];
      out_ += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) + "\" w:type=\"dxa\"/>";
      if (cell->grid_span > 1) out_ += "<w:gridSpan w:val=\"" + std::to_string(cell->grid_span) + "\"/>";
      if (cell->vertical_merge == VerticalMerge::Restart) out_ += "<w:vMerge w:val=\"restart\"/>";
      if (cell->vertical_merge == VerticalMerge::Continue) out_ += "<w:vMerge/>";
      WriteBorders(cell->borders, false, "w:tcBorders");
      if (cell->orientation == TextOrientation::Upward) out_ += "<w:textDirection w:val=\"btLr\"/>";
      if (cell->orientation == TextOrientation::Downward) out_ += "<w:textDirection w:val=\"tbRl\"/>";
      out_ += "</w:tcPr>";
      (void)WriteStory(cell->content());
      out_ += "</w:tc>";
    }
    out_ += "</w:tr>";
  }
  out_ += "</w:tbl>";
}

void PartWriter::WriteSection() {
  // The template's w:sectPr goes back exactly as read; in that case page_ is not used here.
  if (!document_.package().section_xml.empty()) {
    out_ += document_.package().section_xml;
    return;
  }
  const PageLayout& page = document_.page();
  // Otherwise a section is built from page_: size and margins in twips, with header and footer
  // distances of 720 and no gutter.
  out_ += "<w:sectPr><w:pgSz w:w=\"" + std::to_string(page.width) + "\" w:h=\"" + std::to_string(page.height) +
          "\"/><w:pgMar w:top=\"" + std::to_string(page.top) + "\" w:right=\"" + std::to_string(page.right) +
          "\" w:bottom=\"" + std::to_string(page.bottom) + "\" w:left=\"" + std::to_string(page.left) +
          "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

}  // namespace

// A fresh PartWriter is made on each call, so markers and drawing numbers start anew every time.
com::HRESULT WriteDocumentPart(const Document& document, const DocumentPartContext& context, xml::XmlSink& sink) {
  PartWriter writer(document, context, sink);
  return writer.Write();
}

}  // namespace tabulyx::office::wordprocessing
