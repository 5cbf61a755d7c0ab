/*
 * Loads a Word package (.docx, .dotx or their macro-enabled forms) from memory into a new
 * Document; ReadDocxFile does the same from a file. ReadDocx checks the package and its main part,
 * then parses the styles first so paragraphs can name theirs. It then parses the main part,
 * records what the writer must reproduce (namespace declarations, mc:Ignorable, the highest
 * bookmark and drawing ids, the section), and hands the body to BodyReader. BodyReader turns
 * paragraphs and runs into inline items, keeps everything else as raw XML, and finally pairs
 * bookmark elements into Document bookmarks. Last, every part reachable from the main part, other
 * than styles and macro parts, is copied with its relationships into the DocumentPackage.
 */
#include "platform/office/wordprocessing/docx_reader.h"

#include <deque>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_set>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/office/package/package_reader.h"
#include "platform/office/package/part_name.h"
#include "platform/office/wordprocessing/selection.h"
#include "platform/office/wordprocessing/wordml.h"
#include "platform/xml/dom.h"

namespace tabulyx::office::wordprocessing {
namespace {

// Builds a full relationship type: the officeDocument relationships base followed by `type`.
std::string Rel(std::string_view type) { return std::string(package::kOfficeDocumentRelationships) + std::string(type); }

bool IsWordMainContentType(std::string_view type) {
  return type == kDocumentContentType || type == kTemplateContentType ||
         type == "application/vnd.ms-word.document.macroEnabled.main+xml" ||
         type == "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
}

// Relationships a document saved as .docx cannot keep: macros and what
// belongs to them.
bool IsMacroRelationship(std::string_view type) {
  // Matched on the end of the type, whatever base URI comes before it.
  return type.ends_with("/vbaProject") || type.ends_with("/keyMapCustomizations") ||
         type.ends_with("/attachedToolbars") || type.ends_with("/vbaData") || type.ends_with("/wordVbaData");
}

bool IsWord(const xml::Node& node, std::u16string_view name) {
  return node.NamespaceUri() == kWordNamespace && node.Name() == name;
}

// The key a property element is kept under: its local name in the main
// namespace, "{uri}name" for others.
std::string PropertyKey(const xml::Node& node) {
  const std::string name = com::Narrow(node.Name());
  const std::string uri = node.NamespaceUri();
  // A property in another namespace keeps its URI in the key, so equal local names from different
  // namespaces do not clash.
  return uri == kWordNamespace ? name : "{" + uri + "}" + name;
}

int IntAttribute(const xml::Node& node, const char* name, int fallback) {
  auto value = node.Attribute(name);
  if (!value) return fallback;
  const std::string text = com::Narrow(*value);
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // Only a whole decimal number counts: "720" gives 720, while "", "12pt" or a missing attribute
  // gives `fallback`.
  return end && *end == '\0' && !text.empty() ? static_cast<int>(n) : fallback;
}

// A bookmarkStart or bookmarkEnd met while reading, with the place of its zero-length placeholder
// item, so that PairBookmarks can turn a pair into a Document bookmark and drop the placeholders.
struct BookmarkMark {
  Paragraph* paragraph;
  size_t index;   // of its placeholder in the paragraph
  size_t offset;
  std::string id;
  std::string name;
  bool start;
};

class BodyReader {
 public:
  BodyReader(Document& document) : document_(document) {}

  void ReadBody(const xml::Node& body);

 private:
  void ReadParagraph(const xml::Node& node, Paragraph& p);
  void ReadRun(const xml::Node& run, Paragraph& p, size_t& offset);
  // Appends an item that holds XML as it is; the item's Length, which zero_length sets to none,
  // decides how far `offset` moves.
  void AddRaw(Paragraph& p, std::string xml, bool zero_length, size_t& offset) {
    Inline item;
    item.kind = InlineKind::Raw;
    item.zero_length = zero_length;
    item.text = std::move(xml);
    offset += item.Length();
    p.content.push_back(std::move(item));
  }
  void PairBookmarks();

  Document& document_;
  // Marks for the whole body, in document order. They are paired only once the body has been read,
  // because a bookmark may end in a later paragraph.
  std::vector<BookmarkMark> marks_;
};

void BodyReader::ReadBody(const xml::Node& body) {
  Story& story = document_.body();
  for (xml::Node node = body.FirstChildElement(); node; node = node.NextSiblingElement()) {
    // Only body-level paragraphs are modelled; tables and any other element are kept as raw
    // blocks.
    if (IsWord(node, u"p")) {
      Paragraph* p = story.InsertParagraph(story.blocks().size());
      ReadParagraph(node, *p);
    } else if (IsWord(node, u"sectPr")) {
      // The section is kept verbatim for the writer and also read into page(). Each value falls
      // back to what page() already held when it is absent or is not a whole number.
      document_.package().section_xml = node.OuterXmlUtf8();
      PageLayout& page = document_.page();
      for (xml::Node part = node.FirstChildElement(); part; part = part.NextSiblingElement()) {
        if (IsWord(part, u"pgSz")) {
          page.width = IntAttribute(part, "w", page.width);
          page.height = IntAttribute(part, "h", page.height);
        } else if (IsWord(part, u"pgMar")) {
          page.left = IntAttribute(part, "left", page.left);
          page.right = IntAttribute(part, "right", page.right);
          page.top = IntAttribute(part, "top", page.top);
          page.bottom = IntAttribute(part, "bottom", page.bottom);
        }
      }
    } else {
      story.blocks().push_back(RawBlock{node.OuterXmlUtf8()});
    }
  }
  // The body must end in a paragraph, and an empty body gets one, so there is a first paragraph
  // for the selection.
  if (story.blocks().empty() || !AsParagraph(story.blocks().back())) story.InsertParagraph(story.blocks().size());
  PairBookmarks();
}

void BodyReader::ReadParagraph(const xml::Node& node, Paragraph& p) {
  size_t offset = 0;
  for (xml::Node child = node.FirstChildElement(); child; child = child.NextSiblingElement()) {
    if (IsWord(child, u"pPr")) {
      for (xml::Node prop = child.FirstChildElement(); prop; prop = prop.NextSiblingElement()) {
        if (IsWord(prop, u"pStyle")) {
          // pStyle becomes an index into the style sheet parsed earlier; every other pPr child is
          // kept under its key as its own XML.
          p.style = document_.styles().FindById(com::Narrow(prop.AttributeOr("val")));
        } else {
          p.props.Set(PropertyKey(prop), prop.OuterXmlUtf8());
        }
      }
    } else if (IsWord(child, u"r")) {
      ReadRun(child, p, offset);
    } else if (IsWord(child, u"bookmarkStart") || IsWord(child, u"bookmarkEnd")) {
      // The placeholder holds the element's XML and takes no place. If the pair is not adopted,
      // the placeholder stays and is written back as it was.
      const bool start = child.Name() == u"bookmarkStart";
      marks_.push_back({&p, p.content.size(), offset, com::Narrow(child.AttributeOr("id")),
                        com::Narrow(child.AttributeOr("name")), start});
      AddRaw(p, child.OuterXmlUtf8(), true, offset);
    } else if (IsWord(child, u"proofErr")) {
      // Proofing marks are dropped.
      continue;
    } else {
      // Range markers take no place; everything else (hyperlinks, fields,
      // content controls, ...) is one object in the line.
      const std::string name = com::Narrow(child.Name());
      const bool marker = name.ends_with("RangeStart") || name.ends_with("RangeEnd") || name == "permStart" ||
                          name == "permEnd";
      AddRaw(p, child.OuterXmlUtf8(), marker, offset);
    }
  }
}

void BodyReader::ReadRun(const xml::Node& run, Paragraph& p, size_t& offset) {
  PropertyList props;
  std::string props_xml;
  for (xml::Node child = run.FirstChildElement(); child; child = child.NextSiblingElement()) {
    if (IsWord(child, u"rPr")) {
      // Run properties are kept twice: as a list for text, tab and break items, and as XML for
      // content kept raw.
      props_xml = child.OuterXmlUtf8();
      for (xml::Node prop = child.FirstChildElement(); prop; prop = prop.NextSiblingElement())
        props.Set(PropertyKey(prop), prop.OuterXmlUtf8());
      continue;
    }
    Inline item;
    item.props = props;
    if (IsWord(child, u"t")) {
      item.text = child.TextUtf8();
      // An empty w:t adds nothing.
      if (item.text.empty()) continue;
      // Text that follows text with equal properties joins it: "ab" split over two runs with the
      // same rPr becomes one item, and offset still grows by the bytes added.
      if (!p.content.empty() && p.content.back().kind == InlineKind::Text && p.content.back().props == props) {
        p.content.back().text += item.text;
        offset += item.text.size();
        continue;
      }
    } else if (IsWord(child, u"tab")) {
      item.kind = InlineKind::Tab;
    } else if (IsWord(child, u"br") || IsWord(child, u"cr")) {
      item.kind = InlineKind::Break;
      const std::string type = com::Narrow(child.AttributeOr("type"));
      // A type of "page" or "column" picks that kind of break; any other type, and every w:cr,
      // gives a line break.
      item.break_type = type == "page" ? BreakType::Page : type == "column" ? BreakType::Column : BreakType::Line;
    } else if (IsWord(child, u"lastRenderedPageBreak")) {
      // Rendering hints are dropped.
      continue;
    } else {
      // Any other run child becomes a raw run of its own, one per child, wrapping the run's rPr
      // XML. Its props are cleared because the XML already carries them.
      item.kind = InlineKind::Raw;
      item.props = {};
      item.text = "<w:r>" + props_xml + child.OuterXmlUtf8() + "</w:r>";
    }
    offset += item.Length();
    p.content.push_back(std::move(item));
  }
}

void BodyReader::PairBookmarks() {
  std::map<std::string, size_t> starts;  // id -> mark
  std::vector<std::pair<size_t, size_t>> pairs;
  // An end pairs with the current unmatched start of the same id, and an end with no start is
  // ignored. A later start with a repeated id replaces the earlier start, which then stays raw.
  for (size_t i = 0; i < marks_.size(); ++i) {
    if (marks_[i].start) {
      starts[marks_[i].id] = i;
    } else if (auto it = starts.find(marks_[i].id); it != starts.end()) {
      pairs.emplace_back(it->second, i);
      starts.erase(it);
    }
  }
  std::unordered_set<const Paragraph*> touched;
  for (const auto& [s, e] : pairs) {
    const BookmarkMark& start = marks_[s];
    const BookmarkMark& end = marks_[e];
    // Names Word would refuse, and names already taken (compared ignoring case), are skipped, and
    // their elements stay raw.
    if (!BookmarkNameProblem(start.name).empty() || document_.BookmarkExists(start.name)) continue;
    // The span uses the marks' offsets, which the zero-length placeholders do not shift.
    if (!document_.AddBookmark(start.name, {{start.paragraph, start.offset}, {end.paragraph, end.offset}}).ok()) continue;
    // Placeholders are only emptied here and removed after the loop, because erasing them now
    // would shift the indices that later marks still hold.
    start.paragraph->content[start.index].text.clear();
    end.paragraph->content[end.index].text.clear();
    touched.insert(start.paragraph);
    touched.insert(end.paragraph);
  }
  for (const Paragraph* p : touched) {
    auto& content = const_cast<Paragraph*>(p)->content;
    // Raw items left empty are removed from each paragraph a pair touched.
    std::erase_if(content, [](const Inline& item) { return item.kind == InlineKind::Raw && item.text.empty(); });
  }
}

// Largest numeric value of `attribute` on the elements named `local_name`.
int MaxId(const xml::Document& doc, const std::string& local_name, const char* attribute) {
  // Gives -1 when no element has a numeric value; elements are matched by local name, so any
  // prefix counts.
  int max = -1;
  for (xml::Node node : doc.SelectNodes("//*[local-name()='" + local_name + "']")) max = std::max(max, IntAttribute(node, attribute, -1));
  return max;
}

Status Fail(const std::string& reason) { return Status::Failure(com::E_FAIL, reason); }

}  // namespace

Status ReadDocx(std::string bytes, std::unique_ptr<Document>& document) {
  // Checked before the package is opened, so such a file gets its own message instead of the
  // package reader's.
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") == 0) {
    return Fail("it is a Word 97-2003 file (.doc or .dot), which is not read: only .dotx and .docx templates are");
  }
  package::PackageReader reader;
  if (Status opened = reader.Open(std::move(bytes)); !opened.ok()) {
    return Fail("it is not a Word document or template: " + opened.message());
  }
  // The main part is the target of the package's officeDocument relationship, and its content type
  // must be one of the four Word main types.
  const std::string main = reader.PackagePartOfType(Rel("officeDocument"));
  if (main.empty() || !IsWordMainContentType(reader.ContentType(main))) {
    return Fail("it is not a Word document or template");
  }
  auto doc = std::make_unique<Document>();
  DocumentPackage& kept = doc->package();
  std::vector<package::Relationship> relationships;
  TABULYX_RETURN_IF_FAILED(reader.Relationships(main, relationships));

  // Styles first: paragraphs name theirs.
  for (const package::Relationship& r : relationships) {
    // Only the first internal styles relationship is read. Without one, the package keeps the
    // default styles part name and an empty id, which means a new relationship.
    if (r.external || r.type != Rel(kStylesRelationship)) continue;
    std::string xml;
    const std::string part = package::ResolveTarget(main, r.target);
    TABULYX_RETURN_IF_FAILED(reader.ReadPart(part, xml));
    // A styles part that does not parse fails the whole read.
    if (Status parsed = doc->styles().Parse(std::move(xml)); !parsed.ok()) return Fail(parsed.message());
    kept.styles_part = part;
    kept.styles_relationship_id = r.id;
    break;
  }

  std::string main_xml;
  TABULYX_RETURN_IF_FAILED(reader.ReadPart(main, main_xml));
  xml::Document dom;
  if (xml::ParseResult parsed = dom.LoadUtf8(main_xml); !parsed) {
    return Fail("its text is not readable XML: " + parsed.Describe());
  }
  const xml::Node root = dom.DocumentElement();
  if (!IsWord(root, u"document")) return Fail("its main part holds no WordprocessingML document");
  // The writer uses these prefixes for its own mark-up and leaves out any that the template
  // declares, so a template binding one of them to a different URI is refused.
  static constexpr std::pair<const char*, std::string_view> kOwn[] = {
      {"w", kWordNamespace}, {"r", kRelationshipsNamespace}, {"wp", kWordDrawingNamespace},
      {"a", "http://schemas.openxmlformats.org/drawingml/2006/main"}, {"pic", kPictureNamespace},
      {"c", "http://schemas.openxmlformats.org/drawingml/2006/chart"}};
  for (const auto& [prefix, uri] : root.NamespaceDeclarations()) {
    for (const auto& [own, own_uri] : kOwn) {
      if (prefix == own && uri != own_uri) {
        return Fail("its main part binds the prefix \"" + prefix + "\" to " + uri + ", which this engine cannot keep");
      }
    }
    kept.namespaces.emplace_back(prefix, uri);
  }
  if (auto ignorable = root.Attribute("Ignorable")) kept.ignorable = com::Narrow(*ignorable);
  // The highest ids in the main part, so the writer numbers new bookmarks and drawings above them;
  // max_drawing_id never goes below 0.
  kept.max_bookmark_id = MaxId(dom, "bookmarkStart", "id");
  kept.max_drawing_id = std::max(0, MaxId(dom, "docPr", "id"));

  // The blank Document's paragraph is removed so the body holds only what the template has. The
  // selection stood in that paragraph, so it is reset to an empty span until the body has been
  // read.
  doc->body().blocks().clear();
  doc->selection().Select({});
  BodyReader body(*doc);
  xml::Node body_node;
  // When the root has more than one w:body child, the last one is read.
  for (xml::Node child = root.FirstChildElement(); child; child = child.NextSiblingElement())
    if (IsWord(child, u"body")) body_node = child;
  body.ReadBody(body_node);

  // The main part's relationships (targets as seen from where the main
  // part is written) and every part they reach.
  std::deque<std::string> queue;
  // The main and styles parts are marked as seen first, so no chain of relationships copies them
  // as kept parts.
  std::unordered_set<std::string> seen{package::PartNameKey(main), package::PartNameKey(kept.styles_part)};
  for (const package::Relationship& r : relationships) {
    // Macro relationships are dropped, and so is the styles relationship, which is kept through
    // styles_part and styles_relationship_id.
    if (IsMacroRelationship(r.type) || r.type == Rel(kStylesRelationship)) continue;
    package::Relationship copy = r;
    if (!r.external) {
      const std::string part = package::ResolveTarget(main, r.target);
      // A relationship whose internal target is not in the package is dropped.
      if (part.empty() || !reader.HasPart(part)) continue;
      // Targets are rewritten relative to kMainPart, where the writer puts the main part, so they
      // still resolve when the template's main part had another name.
      copy.target = package::RelativeTarget(kMainPart, part);
      // Each part is queued once, keyed by PartNameKey.
      if (seen.insert(package::PartNameKey(part)).second) queue.push_back(part);
    }
    kept.relationships.push_back(std::move(copy));
  }
  // A breadth-first walk over every part reachable from the main part; each kept part keeps its
  // own name and its relationships' targets.
  while (!queue.empty()) {
    KeptPart part;
    part.name = queue.front();
    queue.pop_front();
    part.content_type = reader.ContentType(part.name);
    // A part with no content type is not kept.
    if (part.content_type.empty()) continue;
    TABULYX_RETURN_IF_FAILED(reader.ReadPart(part.name, part.bytes));
    std::vector<package::Relationship> own;
    TABULYX_RETURN_IF_FAILED(reader.Relationships(part.name, own));
    for (const package::Relationship& r : own) {
      if (IsMacroRelationship(r.type)) continue;
      if (!r.external) {
        const std::string target = package::ResolveTarget(part.name, r.target);
        if (target.empty() || !reader.HasPart(target)) continue;
        if (seen.insert(package::PartNameKey(target)).second) queue.push_back(target);
      }
      // External relationships are kept as they are.
      part.relationships.push_back(r);
    }
    kept.parts.push_back(std::move(part));
  }
  Paragraph* first = doc->body().FirstParagraph();
  // The selection starts at the beginning of the first paragraph. `document` is set only on
  // success, so a failed read leaves it as it was.
  doc->selection().Select(Span::At({first, 0}));
  document = std::move(doc);
  return {};
}

Status ReadDocxFile(std::u16string_view path, std::unique_ptr<Document>& document) {
  // A package holds no more than the reader would inflate from it.
  std::error_code error;
  // A file larger than the reader's total inflation limit is refused before it is loaded; when the
  // size cannot be read, ReadFile reports the problem instead.
  const auto size = std::filesystem::file_size(std::filesystem::path(com::Narrow(path)), error);
  if (!error && size > package::ReadLimits{}.max_total_size) {
    return Status::Failure(com::E_FAIL, "Cannot read \"" + com::Narrow(path) + "\": the file is too large for a Word template");
  }
  std::string bytes;
  if (!fs::ReadFile(path, bytes)) {
    return Status::Failure(com::E_FAIL, "Cannot read \"" + com::Narrow(path) + "\": the file cannot be opened");
  }
  if (Status read = ReadDocx(std::move(bytes), document); !read.ok()) {
    // Keeps ReadDocx's failure code and puts the path in front of its message.
    return Status::Failure(read.code(), "Cannot read \"" + com::Narrow(path) + "\": " + read.message());
  }
  return {};
}

}  // namespace tabulyx::office::wordprocessing
