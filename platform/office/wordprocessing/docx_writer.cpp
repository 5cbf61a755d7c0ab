/*
 * Writes a Document into a package as a Word document. WriteDocx first adds the main part's
 * relationships so their ids are in the context before the body is streamed. These are the
 * template's relationships with their own ids, the styles, a theme when the template has none, one
 * per distinct picture and one per chart, found by walking the body. Then come the parts: the
 * body, the styles with any table of contents styles added, a new theme, pictures, charts with
 * their workbooks, and the template's kept parts with their own relationships. DocxBytes and
 * SaveDocx run WriteDocx into a string or a file and finish the package.
 */
#include "platform/office/wordprocessing/docx_writer.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/com/bstr.h"
#include "platform/office/drawingml/chart_part_writer.h"
#include "platform/office/drawingml/embedded_chart.h"
#include "platform/office/drawingml/theme_part.h"
#include "platform/office/package/document_properties.h"
#include "platform/office/package/package_file.h"
#include "platform/office/package/part_name.h"
#include "platform/office/wordprocessing/document_part_writer.h"
#include "platform/office/wordprocessing/inline_shapes.h"
#include "platform/office/wordprocessing/wordml.h"

namespace tabulyx::office::wordprocessing {
namespace {

// Builds the full relationship type from its short name, so kept relationships can be compared
// with it as whole strings.
std::string Relationship(std::string_view type) {
  return std::string(package::kOfficeDocumentRelationships) + std::string(type);
}

// Part names not yet taken: the template's parts keep theirs.
class PartNames {
 public:
  // Seeds the taken set with each kept part, the styles part and the main part, so no name from
  // Next collides with a part written from the template.
  explicit PartNames(const DocumentPackage& kept) {
    for (const KeptPart& part : kept.parts) taken_.insert(package::PartNameKey(part.name));
    taken_.insert(package::PartNameKey(kept.styles_part));
    taken_.insert(package::PartNameKey(kMainPart));
  }
  // "/word/media/image" + n + ".png" with the lowest free n.
  std::string Next(const std::string& stem, const std::string& extension) {
    // One counter per stem, shared across extensions. If the template already holds
    // /word/media/image1.png, the first call with ".png" tries image1.png, finds it taken and
    // returns image2.png.
    int& n = counters_[stem];
    std::string name;
    do name = stem + std::to_string(++n) + extension;
    while (taken_.contains(package::PartNameKey(name)));
    // Recorded so that no later call returns the same name again.
    taken_.insert(package::PartNameKey(name));
    return name;
  }

 private:
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, int> counters_;
};

// Visits the inlines of the body's paragraphs in reading order and recurses into each table cell,
// so nested tables are included. Blocks that are neither paragraphs nor tables are skipped. The
// picture and chart numbering in WriteDocx follows this order.
void ForEachInline(const Story& story, const std::function<void(const Inline&)>& visit) {
  for (const Block& block : story.blocks()) {
    if (const Paragraph* p = AsParagraph(block)) {
      for (const Inline& item : p->content) visit(item);
    } else if (const Table* t = AsTable(block)) {
      for (const auto& row : t->rows())
        for (const auto& cell : row->cells()) ForEachInline(cell->content(), visit);
    }
  }
}

// The styles as saved: the table of contents entries need "TOC n" styles,
// which Word adds to a document when it fills a table of contents.
StyleSheet SavedStyles(const Document& document, const std::vector<ContentsEntry>& entries) {
  // A copy, so saving leaves the document's own style sheet untouched.
  StyleSheet styles = document.styles();
  for (const ContentsEntry& entry : entries) {
    const std::string name = "toc " + std::to_string(entry.level);
    // A style already present under that name is kept as it is.
    if (styles.Find(name) >= 0) continue;
    // Each level indents 220 twips more than the one above: level 1 sits at 0, level 3 at 440.
    const std::string indent = std::to_string((entry.level - 1) * 220);
    (void)styles.Add(name, StyleType::Paragraph, styles.DefaultParagraphStyle(),
                     "<w:pPr><w:spacing w:after=\"100\"/><w:ind w:left=\"" + indent + "\"/></w:pPr>",
                     nullptr, /*custom=*/false);
  }
  return styles;
}

// Widens upper and lower to cover every table of contents field in the body: the smallest upper
// heading level and the largest lower one. Fields for 1–3 and 2–5 give 1 and 5. With no field, the
// outputs are 9 and 1 and the result is false.
bool HasContents(const Document& document, int& upper, int& lower) {
  bool found = false;
  upper = 9;
  lower = 1;
  ForEachInline(document.body(), [&](const Inline& item) {
    if (item.kind != InlineKind::TableOfContents) return;
    const auto& field = static_cast<const TableOfContents&>(*item.object);
    upper = std::min(upper, field.upper_heading_level);
    lower = std::max(lower, field.lower_heading_level);
    found = true;
  });
  return found;
}

}  // namespace

Status WriteDocx(const Document& document, package::PackageWriter& package) {
  const DocumentPackage& kept = document.package();
  PartNames names(kept);
  package.AddRelationship("/", Relationship("officeDocument"), "word/document.xml");
  for (const package::Relationship& r : kept.relationships)
    TABULYX_RETURN_IF_FAILED(package.AddRelationshipWithId(kMainPart, r.id, r.type, r.target, r.external));

  DocumentPartContext context;
  int upper = 1, lower = 9;
  // Entries are computed only when a field exists, and SavedStyles needs them to add the matching
  // TOC styles.
  if (HasContents(document, upper, lower)) context.contents = ContentsEntries(document, upper, lower);
  const StyleSheet styles = SavedStyles(document, context.contents);
  context.styles = &styles;
  const std::string styles_target = package::RelativeTarget(kMainPart, kept.styles_part);
  // Reuses the template's styles relationship id when it had one, and otherwise lets the writer
  // generate one.
  if (kept.styles_relationship_id.empty()) {
    package.AddRelationship(kMainPart, Relationship(kStylesRelationship), styles_target);
  } else {
    TABULYX_RETURN_IF_FAILED(package.AddRelationshipWithId(kMainPart, kept.styles_relationship_id,
                                                           Relationship(kStylesRelationship), styles_target));
  }
  bool has_theme = false;
  // A kept theme relationship means the template's theme part is written with the kept parts; a
  // new theme is added only without one.
  for (const package::Relationship& r : kept.relationships) has_theme = has_theme || r.type == Relationship(kThemeRelationship);
  std::string theme_part;
  if (!has_theme) {
    theme_part = names.Next("/word/theme/theme", ".xml");
    package.AddRelationship(kMainPart, drawingml::kThemeRelationshipType, package::RelativeTarget(kMainPart, theme_part));
  }

  // Pictures (each distinct one once) and charts, numbered in reading order.
  struct NewChart {
    const InlineChart* chart;
    std::string part, workbook;
  };
  std::vector<std::pair<const Picture*, std::string>> pictures;
  // Keys are views into each Picture's bytes, which live in the const document for the whole call.
  // Pictures with equal bytes share one part and one relationship id.
  std::unordered_map<std::string_view, std::string> picture_ids;  // bytes -> relationship id
  std::vector<NewChart> charts;
  ForEachInline(document.body(), [&](const Inline& item) {
    if (item.kind == InlineKind::Picture) {
      const auto* picture = static_cast<const Picture*>(item.object.get());
      auto [it, added] = picture_ids.try_emplace(picture->bytes);
      if (added) {
        const std::string part = names.Next("/word/media/image", "." + picture->extension);
        it->second = package.AddRelationship(kMainPart, Relationship(kImageRelationship),
                                             package::RelativeTarget(kMainPart, part));
        pictures.emplace_back(picture, part);
      }
      // Every Picture object gets an id, including a duplicate that reuses the first one's part.
      context.relationship_ids[picture] = it->second;
    } else if (item.kind == InlineKind::Chart) {
      const auto* chart = static_cast<const InlineChart*>(item.object.get());
      // Charts are not shared: each gets its own chart part and workbook part. Both names come
      // from the same PartNames, so they avoid the template's names.
      NewChart made{chart, names.Next("/word/charts/chart", ".xml"),
                    names.Next("/word/embeddings/Microsoft_Excel_Worksheet", ".xlsx")};
      context.relationship_ids[chart] = package.AddRelationship(kMainPart, drawingml::kChartRelationshipType,
                                                                package::RelativeTarget(kMainPart, made.part));
      charts.push_back(std::move(made));
    }
  });

  // The body is streamed only now, once every picture and chart id is in the context it receives.
  TABULYX_RETURN_IF_FAILED(package.BeginPart(kMainPart, kDocumentContentType));
  if (com::HRESULT hr = WriteDocumentPart(document, context, package.PartSink()); com::Failed(hr)) {
    // A failing HRESULT from the part writer becomes a Status carrying its reason text.
    return Status::Failure(hr, "Cannot write the document's text: " + ReasonText(hr));
  }
  TABULYX_RETURN_IF_FAILED(package.EndPart());
  // The styles part goes under the template's styles part name, with any TOC styles added.
  TABULYX_RETURN_IF_FAILED(package.AddPart(kept.styles_part, kStylesContentType, styles.Xml()));
  if (!theme_part.empty())
    TABULYX_RETURN_IF_FAILED(package.AddPart(theme_part, drawingml::kThemeContentType, drawingml::ThemePartXml()));
  for (const auto& [picture, part] : pictures)
    TABULYX_RETURN_IF_FAILED(package.AddPart(part, picture->content_type, picture->bytes));
  for (const NewChart& chart : charts)
    TABULYX_RETURN_IF_FAILED(drawingml::AddEmbeddedChartParts(package, *chart.chart->chart, chart.part, chart.workbook));
  // Kept parts are written byte for byte, each with its own relationships and ids.
  for (const KeptPart& part : kept.parts) {
    TABULYX_RETURN_IF_FAILED(package.AddPart(part.name, part.content_type, part.bytes));
    for (const package::Relationship& r : part.relationships)
      TABULYX_RETURN_IF_FAILED(package.AddRelationshipWithId(part.name, r.id, r.type, r.target, r.external));
  }
  package::AddDocumentPropertiesRelationships(package);
  return package::AddDocumentProperties(package);
}

// bytes is assigned only after the package finishes, so a failure leaves it as it was.
Status DocxBytes(const Document& document, std::string& bytes, package::PackageOptions options) {
  xml::StringSink sink;
  package::PackageWriter package(sink, options);
  TABULYX_RETURN_IF_FAILED(WriteDocx(document, package));
  TABULYX_RETURN_IF_FAILED(package.Finish());
  bytes = sink.Take();
  return {};
}

Status SaveDocx(const Document& document, std::u16string_view path, bool overwrite, package::PackageOptions options) {
  package::PackageFile file;
  TABULYX_RETURN_IF_FAILED(file.Open(path, overwrite, options));
  // A write failure returns before Commit, adding the path to the writer's message; Commit is
  // reached only when every part was added.
  if (Status written = WriteDocx(document, file.writer()); !written.ok()) {
    return Status::Failure(written.code(), "Cannot save \"" + com::Narrow(path) + "\": " + written.message());
  }
  return file.Commit();
}

}  // namespace tabulyx::office::wordprocessing
