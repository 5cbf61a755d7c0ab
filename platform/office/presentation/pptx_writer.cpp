#include "platform/office/presentation/pptx_writer.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "platform/com/bstr.h"
#include "platform/office/cellpicture/cell_picture.h"
#include "platform/office/drawingml/embedded_chart.h"
#include "platform/office/package/document_properties.h"
#include "platform/office/package/package_file.h"
#include "platform/office/package/part_name.h"
#include "platform/office/presentation/namespaces.h"
#include "platform/office/presentation/presentation_part.h"
#include "platform/office/presentation/slide_xml.h"
#include "platform/office/spreadsheet/xlsx_writer.h"
#include "platform/parallel/ordered_work.h"

namespace tabulyx::office::presentation {
namespace {

using package::PartNameKey;
using package::Relationship;

bool IsType(const Relationship& r, std::string_view type) { return r.type == RelationshipType(type); }

// Relationships a saved presentation does not keep: macro projects (the
// file is a .pptx).
bool IsDropped(const Relationship& r) {
  return r.type == "http://schemas.microsoft.com/office/2006/relationships/vbaProject";
}

// The target of `to` relative to the folder of `from`:
// ("/ppt/slides/slide1.xml", "/ppt/slideLayouts/slideLayout2.xml") -> "../slideLayouts/slideLayout2.xml".
std::string RelativeTarget(std::string_view from, std::string_view to) {
  const std::string_view from_folder = from.substr(0, from.rfind('/') + 1);
  size_t common = 0;
  for (size_t i = 0; i < from_folder.size() && i < to.size() && from_folder[i] == to[i]; ++i) {
    if (from_folder[i] == '/') common = i + 1;
  }
  std::string target;
  for (size_t i = common; i < from_folder.size(); ++i) {
    if (from_folder[i] == '/') target += "../";
  }
  return target + std::string(to.substr(common));
}

// What goes into the package, decided before anything is written: the
// design's parts still referred to, and a free name for every new part.
class PackagePlan {
 public:
  explicit PackagePlan(const Presentation& presentation) : design_(presentation.design()) {
    std::deque<std::string> waiting;
    // Slides are written when they are in the presentation, not because
    // something refers to them (a link to a deleted slide goes with it).
    auto reach = [&](const std::string& source, const Relationship& r) {
      if (r.external || IsDropped(r) || IsType(r, "slide")) return;
      const std::string target = package::ResolveTarget(source, r.target);
      const DesignPart* part = design_.Part(target);
      if (part && kept_.insert(PartNameKey(part->name)).second) waiting.push_back(part->name);
    };
    for (const Relationship& r : design_.presentation_relationships) reach(design_.presentation_part, r);
    const Slides& slides = presentation.slides();
    for (int i = 1; i <= slides.Count(); ++i) {
      if (const DesignSlide* kept = slides.Item(i)->kept(); kept && kept_.insert(PartNameKey(kept->part_name)).second) {
        waiting.push_back(kept->part_name);
      }
    }
    while (!waiting.empty()) {
      const DesignPart& part = *design_.Part(waiting.front());
      waiting.pop_front();
      for (const Relationship& r : part.relationships) reach(part.name, r);
    }
    taken_ = kept_;
    taken_.insert(PartNameKey(design_.presentation_part));
  }

  bool Keeps(std::string_view part) const { return kept_.contains(PartNameKey(part)); }
  bool Keeps(const std::string& source, const Relationship& r) const {
    if (IsDropped(r)) return false;
    return r.external || Keeps(package::ResolveTarget(source, r.target));
  }

  // "/ppt/slides/slide" + n + ".xml" with the first n (from `first`) no
  // part has.
  std::string FreeName(std::string_view stem, std::string_view extension, bool first_without_number = false) {
    // Numbers are tried from the last one given for the stem: thousands of
    // charts would otherwise try every number before theirs.
    const std::string kind = std::string(stem) + '\n' + std::string(extension);
    int& next = next_number_.try_emplace(kind, first_without_number ? 0 : 1).first->second;
    for (;; ++next) {
      std::string name = std::string(stem) + (next == 0 ? "" : std::to_string(next)) + std::string(extension);
      if (taken_.insert(PartNameKey(name)).second) return name;
    }
  }

 private:
  const DesignPackage& design_;
  std::unordered_set<std::string> kept_;   // case-folded names of the design's parts written
  std::unordered_set<std::string> taken_;  // and of every part named so far
  std::unordered_map<std::string, int> next_number_;  // by stem and extension
};

Status AddDesignParts(const DesignPackage& design, const PackagePlan& plan, package::PackageWriter& package) {
  // In the design's own order of parts, for the same bytes every time.
  std::vector<const DesignPart*> parts;
  for (const auto& [key, part] : design.parts) {
    if (plan.Keeps(part.name)) parts.push_back(&part);
  }
  std::sort(parts.begin(), parts.end(), [](const DesignPart* a, const DesignPart* b) { return a->name < b->name; });
  for (const DesignPart* part : parts) {
    for (const Relationship& r : part->relationships) {
      if (!plan.Keeps(part->name, r)) continue;
      TABULYX_RETURN_IF_FAILED(package.AddRelationshipWithId(part->name, r.id, r.type, r.target, r.external));
    }
    const std::string_view type =
        part->content_type.empty() ? std::string_view("application/octet-stream") : std::string_view(part->content_type);
    TABULYX_RETURN_IF_FAILED(package.AddPart(part->name, type, part->bytes));
  }
  return {};
}

// A worksheet object's parts, made on any thread: its workbook as an
// embedded package and the picture of its cells, both compressed.
struct EmbeddedObjectJob {
  const Slide* slide;
  const Shape* shape;
  std::string workbook_part;
  std::string picture_part;
};

// A chart object's parts: the chart part and its data's workbook.
struct EmbeddedChartJob {
  const drawingml::EmbeddedChart* chart;
  std::string chart_part;
  std::string workbook_part;
};

struct EmbeddedObjectItems {
  Status status;
  package::CompressedItem workbook;
  package::CompressedItem picture;
};

EmbeddedObjectItems MakeEmbeddedObject(const EmbeddedObjectJob& job) {
  EmbeddedObjectItems items;
  const Shape& shape = *job.shape;
  const OleObject& object = *shape.OLEFormat();
  const std::string where = "\"" + shape.Name() + "\" on slide " + std::to_string(job.slide->SlideIndex());
  std::string workbook;
  Status written = spreadsheet::XlsxBytes(object.Object(), workbook);
  if (!written.ok()) {
    items.status = Status::Failure(written.code(), "The workbook of " + where + ": " + written.message());
    return items;
  }
  cellpicture::CellPictureOptions options;
  options.width = std::max(1.0, shape.Width());
  options.height = std::max(1.0, shape.Height());
  options.gridlines = object.display_gridlines();
  std::string picture;
  const spreadsheet::Workbook& book = object.Object();
  Status drawn = cellpicture::DrawCellPicture(book.worksheet(book.active_sheet()), object.ShownRange(), options, picture);
  if (!drawn.ok()) {
    items.status = Status::Failure(drawn.code(), "The picture of " + where + ": " + drawn.message());
    return items;
  }
  // Both are compressed already (a zip package, a PNG picture): the
  // package stores them as they are.
  for (auto [bytes, item] : {std::pair{&workbook, &items.workbook}, std::pair{&picture, &items.picture}}) {
    if (com::HRESULT hr = package::Deflater::Compress(*bytes, 0, *item); com::Failed(hr)) {
      items.status = Status::Failure(hr, "Cannot compress the parts of " + where);
    }
  }
  return items;
}

// The new slides' worksheet objects, made on the worker threads and added
// in slide order: the same bytes as one thread makes.
Status AddEmbeddedObjects(const std::vector<EmbeddedObjectJob>& jobs, package::PackageWriter& package) {
  Status status;
  parallel::RunInOrder<EmbeddedObjectItems>(
      jobs.size(), parallel::WorkerThreads(), [&](size_t i) { return MakeEmbeddedObject(jobs[i]); },
      [&](size_t i, EmbeddedObjectItems& items) {
        status = items.status;
        if (status.ok()) status = package.AddCompressedPart(jobs[i].workbook_part, kEmbeddedWorkbookContentType, items.workbook);
        if (status.ok()) status = package.AddCompressedPart(jobs[i].picture_part, "image/png", items.picture);
        return status.ok();
      });
  return status;
}

}  // namespace

Status WritePptx(const Presentation& presentation, package::PackageWriter& package) {
  const DesignPackage& design = presentation.design();
  PackagePlan plan(presentation);
  const std::string& main = design.presentation_part;
  package.AddRelationship("/", RelationshipType("officeDocument"), std::string(package::ZipItemName(main)));
  package::AddDocumentPropertiesRelationships(package);

  // The design's relationships keep their ids (its part refers to them);
  // the slides follow, the template's own with theirs.
  for (const Relationship& r : design.presentation_relationships) {
    if (IsType(r, "slide") || !plan.Keeps(main, r)) continue;
    TABULYX_RETURN_IF_FAILED(package.AddRelationshipWithId(main, r.id, r.type, r.target, r.external));
  }
  const Slides& slides = presentation.slides();
  std::vector<SlideListEntry> list;
  std::vector<std::string> new_slide_names(static_cast<size_t>(slides.Count()));
  for (int i = 1; i <= slides.Count(); ++i) {
    if (const DesignSlide* kept = slides.Item(i)->kept()) {
      TABULYX_RETURN_IF_FAILED(package.AddRelationshipWithId(main, kept->relationship_id, RelationshipType("slide"),
                                                             RelativeTarget(main, kept->part_name)));
    }
  }
  for (int i = 1; i <= slides.Count(); ++i) {
    const Slide& slide = *slides.Item(i);
    if (const DesignSlide* kept = slide.kept()) {
      list.push_back({slide.SlideID(), kept->relationship_id});
      continue;
    }
    std::string& name = new_slide_names[static_cast<size_t>(i - 1)];
    name = plan.FreeName("/ppt/slides/slide", ".xml");
    list.push_back({slide.SlideID(), package.AddRelationship(main, RelationshipType("slide"), RelativeTarget(main, name))});
  }

  std::string xml;
  const PageSetup& page = presentation.page_setup();
  TABULYX_RETURN_IF_FAILED(PresentationPartXml(design.presentation_xml, list, {page.SlideWidth(), page.SlideHeight()},
                                               {design.slide_width, design.slide_height}, xml));
  TABULYX_RETURN_IF_FAILED(package.AddPart(main, kPresentationContentType, xml));
  // The new slides' relationships, and the parts of their worksheet and
  // chart objects.
  std::vector<std::unordered_map<const Shape*, EmbeddedObjectParts>> objects(static_cast<size_t>(slides.Count()));
  std::vector<EmbeddedObjectJob> jobs;
  std::vector<EmbeddedChartJob> charts;
  for (int i = 1; i <= slides.Count(); ++i) {
    const std::string& name = new_slide_names[static_cast<size_t>(i - 1)];
    if (name.empty()) continue;
    const Slide& slide = *slides.Item(i);
    package.AddRelationship(name, RelationshipType("slideLayout"), RelativeTarget(name, slide.layout()->part_name));
    for (int s = 1; s <= slide.shapes().Count(); ++s) {
      const Shape& shape = *slide.shapes().Item(s);
      if (!shape.OLEFormat()) continue;
      if (const drawingml::EmbeddedChart* chart = shape.OLEFormat()->embedded_chart()) {
        EmbeddedChartJob& job = charts.emplace_back(EmbeddedChartJob{chart, {}, {}});
        job.chart_part = plan.FreeName("/ppt/charts/chart", ".xml");
        job.workbook_part = plan.FreeName("/ppt/embeddings/Microsoft_Excel_Worksheet", ".xlsx", true);
        objects[static_cast<size_t>(i - 1)][&shape].chart_relationship =
            package.AddRelationship(name, RelationshipType("chart"), RelativeTarget(name, job.chart_part));
        continue;
      }
      EmbeddedObjectJob& job = jobs.emplace_back(EmbeddedObjectJob{&slide, &shape, {}, {}});
      job.workbook_part = plan.FreeName("/ppt/embeddings/Microsoft_Excel_Worksheet", ".xlsx", true);
      job.picture_part = plan.FreeName("/ppt/media/image", ".png");
      EmbeddedObjectParts& parts = objects[static_cast<size_t>(i - 1)][&shape];
      parts.package_relationship =
          package.AddRelationship(name, RelationshipType("package"), RelativeTarget(name, job.workbook_part));
      parts.picture_relationship =
          package.AddRelationship(name, RelationshipType("image"), RelativeTarget(name, job.picture_part));
    }
  }
  TABULYX_RETURN_IF_FAILED(AddEmbeddedObjects(jobs, package));
  for (const EmbeddedChartJob& chart : charts) {
    TABULYX_RETURN_IF_FAILED(drawingml::AddEmbeddedChartParts(package, *chart.chart, chart.chart_part, chart.workbook_part));
  }
  for (int i = 1; i <= slides.Count(); ++i) {
    const std::string& name = new_slide_names[static_cast<size_t>(i - 1)];
    if (name.empty()) continue;
    TABULYX_RETURN_IF_FAILED(
        package.AddPart(name, kSlideContentType, SlidePartXml(*slides.Item(i), objects[static_cast<size_t>(i - 1)])));
  }
  TABULYX_RETURN_IF_FAILED(AddDesignParts(design, plan, package));
  return package::AddDocumentProperties(package);
}

Status PptxBytes(const Presentation& presentation, std::string& bytes, package::PackageOptions options) {
  xml::StringSink sink;
  package::PackageWriter package(sink, options);
  TABULYX_RETURN_IF_FAILED(WritePptx(presentation, package));
  TABULYX_RETURN_IF_FAILED(package.Finish());
  bytes = sink.Take();
  return {};
}

Status SavePptx(const Presentation& presentation, std::u16string_view path, bool overwrite,
                package::PackageOptions options) {
  package::PackageFile file;
  TABULYX_RETURN_IF_FAILED(file.Open(path, overwrite, options));
  if (Status written = WritePptx(presentation, file.writer()); !written.ok()) {
    return Status::Failure(written.code(), "Cannot save \"" + com::Narrow(path) + "\": " + written.message());
  }
  return file.Commit();
}

}  // namespace tabulyx::office::presentation
