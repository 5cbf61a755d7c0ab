/*
 * Writes an OPC package in one pass into a ZipWriter. Each part is checked by CheckNewPart, then
 * compressed, either whole by Deflater::Compress or streamed through a Deflater between BeginPart
 * and EndPart. WriteItem writes each part at once, while relationships and content types are only
 * collected. Finish checks that every relationship source and internal target was added as a part,
 * then writes one relationships part per source, then [Content_Types].xml, then the zip directory.
 * sticky_ keeps the first write or compression failure for later calls; after a successful Finish
 * it holds E_UNEXPECTED, so the writer cannot be used again.
 */
#include "platform/office/package/package_writer.h"

#include <cctype>

#include "platform/office/package/part_name.h"

namespace tabulyx::office::package {
namespace {

// Stands in for PartSink() when no part is being streamed.
class RefusingSink : public xml::XmlSink {
 public:
  // This sink holds no state and one instance serves every writer, so writes made while no part is
  // open fail instead of reaching the zip.
  com::HRESULT Write(std::string_view) override { return com::E_UNEXPECTED; }
};

// An XML NCName of ASCII letters, digits, "_", "-" and "." (what Office and
// every other writer use), starting with a letter or "_".
bool IsRelationshipId(std::string_view id) {
  // Examples: "rId7" and "_x.1" pass; "7a", "r:Id" and "" fail.
  if (id.empty() || !(std::isalpha(static_cast<unsigned char>(id[0])) || id[0] == '_')) return false;
  for (char c : id) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  }
  return true;
}

}  // namespace

PackageWriter::PackageWriter(xml::XmlSink& out, PackageOptions options)
    : options_(options), zip_(out, options.zip64_from) {}

PackageWriter::~PackageWriter() = default;

Status PackageWriter::CheckNewPart(std::string_view name, std::string_view content_type) {
  // An earlier failure is returned first, then an open streamed part. The name is recorded only
  // after passing every other check, so a refused call leaves no trace.
  if (!sticky_.ok()) return sticky_;
  if (streaming_) {
    return Status::Failure(com::E_UNEXPECTED, "The part \"" + streaming_name_ + "\" is still being written");
  }
  if (std::string problem = PartNameProblem(name); !problem.empty()) {
    return Status::Failure(com::E_INVALIDARG, "Invalid part name \"" + std::string(name) + "\": " + problem);
  }
  if (IsRelationshipsPartName(name)) {
    return Status::Failure(com::E_INVALIDARG, "The relationships part \"" + std::string(name) +
                                                  "\" is written by the package from its relationships");
  }
  if (content_type.empty()) {
    return Status::Failure(com::E_INVALIDARG, "The part \"" + std::string(name) + "\" needs a content type");
  }
  // The key is case-folded, so adding "/xl/A.xml" after "/XL/a.xml" is refused.
  if (!part_keys_.insert(PartNameKey(name)).second) {
    return Status::Failure(com::E_INVALIDARG, "The package already has a part named \"" + std::string(name) + "\"");
  }
  // The name and content type are reserved before any bytes are written. If compressing or writing
  // then fails, sticky_ blocks Finish, so the type is never emitted.
  content_types_.AddPart(name, content_type);
  return {};
}

Status PackageWriter::WriteItem(std::string_view name, const CompressedItem& item) {
  Status written = zip_.Add(ZipItemName(name), item);
  // After a zip write fails, CheckNewPart, EndPart, AddRelationshipWithId and Finish all return
  // this failure.
  if (!written.ok()) sticky_ = written;
  return written;
}

Status PackageWriter::AddPart(std::string_view name, std::string_view content_type, std::string_view bytes) {
  TABULYX_RETURN_IF_FAILED(CheckNewPart(name, content_type));
  CompressedItem item;
  if (com::HRESULT hr = Deflater::Compress(bytes, options_.compression_level, item); com::Failed(hr)) {
    // The assignment both records the failure in sticky_ and returns it.
    return sticky_ = Status::Failure(hr, "Cannot compress the part \"" + std::string(name) + "\"");
  }
  return WriteItem(name, item);
}

Status PackageWriter::AddCompressedPart(std::string_view name, std::string_view content_type,
                                        const CompressedItem& item) {
  TABULYX_RETURN_IF_FAILED(CheckNewPart(name, content_type));
  return WriteItem(name, item);
}

Status PackageWriter::BeginPart(std::string_view name, std::string_view content_type) {
  TABULYX_RETURN_IF_FAILED(CheckNewPart(name, content_type));
  // From here until EndPart, CheckNewPart and Finish refuse to continue, because streaming_ is
  // set.
  streaming_ = std::make_unique<Deflater>(options_.compression_level);
  streaming_name_ = name;
  return {};
}

xml::XmlSink& PackageWriter::PartSink() {
  static RefusingSink refusing;
  // The cast gives both branches the common base type the conditional operator needs.
  return streaming_ ? static_cast<xml::XmlSink&>(*streaming_) : refusing;
}

Status PackageWriter::EndPart() {
  if (!sticky_.ok()) return sticky_;
  if (!streaming_) return Status::Failure(com::E_UNEXPECTED, "No part is being written");
  CompressedItem item;
  const com::HRESULT hr = streaming_->Finish(item);
  // The Deflater is released and the name moved out before hr is checked, so even after a failure
  // no part counts as open.
  streaming_.reset();
  const std::string name = std::move(streaming_name_);
  if (com::Failed(hr)) return sticky_ = Status::Failure(hr, "Cannot compress the part \"" + name + "\"");
  return WriteItem(name, item);
}

PackageWriter::Source& PackageWriter::SourceOf(std::string_view source) {
  const std::string name = source.empty() ? std::string("/") : std::string(source);
  // A new source is indexed at the position it is about to take in sources_. An existing one, in
  // any spelling, keeps its first spelling: "/xl/Workbook.xml" followed by "/XL/workbook.xml"
  // share one Source. An empty source means "/".
  const auto [at, added] = source_index_.try_emplace(PartNameKey(name), sources_.size());
  if (added) sources_.push_back(Source{name, {}, {}});
  // The reference points into sources_, and the next SourceOf may push_back and move it, so each
  // caller finishes with it first.
  return sources_[at->second];
}

std::string PackageWriter::AddRelationship(std::string_view source, std::string_view type, std::string_view target,
                                           bool external) {
  Source& found = SourceOf(source);
  // The next number after those taken, so that ids a copied part brought
  // along (AddRelationshipWithId) are never given twice.
  size_t number = found.relationships.size() + 1;
  // Example: after AddRelationshipWithId("rId2"), the source has 1 relationship, so number starts
  // at 2. "rId2" is taken, so the id becomes "rId3".
  std::string id = "rId" + std::to_string(number);
  while (found.ids.contains(id)) id = "rId" + std::to_string(++number);
  found.ids.insert(id);
  found.relationships.push_back(Relationship{id, std::string(type), std::string(target), external});
  return id;
}

Status PackageWriter::AddRelationshipWithId(std::string_view source, std::string_view id, std::string_view type,
                                            std::string_view target, bool external) {
  if (!sticky_.ok()) return sticky_;
  Source& found = SourceOf(source);
  // SourceOf has already run, so even a refused call registers the source. Finish then requires
  // that source to be a part and writes a relationships part for it, empty if nothing else was
  // added.
  if (!IsRelationshipId(id)) {
    return Status::Failure(com::E_INVALIDARG, "\"" + std::string(id) + "\" cannot be the id of a relationship");
  }
  // insert both detects a repeated id and records a new one.
  if (!found.ids.insert(std::string(id)).second) {
    return Status::Failure(com::E_INVALIDARG,
                           "\"" + found.name + "\" already has a relationship with the id \"" + std::string(id) + "\"");
  }
  found.relationships.push_back(Relationship{std::string(id), std::string(type), std::string(target), external});
  return {};
}

void PackageWriter::SetDefaultContentType(std::string_view extension, std::string_view content_type) {
  // This ignores sticky_; it only affects the [Content_Types].xml that Finish writes.
  content_types_.SetDefault(extension, content_type);
}

Status PackageWriter::CheckRelationships() const {
  for (const Source& source : sources_) {
    // Only the package root "/" is exempt; every other source must match an added part, compared
    // case-folded.
    if (source.name != "/" && !part_keys_.contains(PartNameKey(source.name))) {
      return Status::Failure(com::E_UNEXPECTED, "Relationships were added to \"" + source.name +
                                                    "\", which is not a part of the package");
    }
    for (const Relationship& r : source.relationships) {
      if (r.external) continue;
      // Example: source "/xl/drawings/drawing1.xml" with target "../charts/chart1.xml" resolves to
      // "/xl/charts/chart1.xml". A target that climbs above the root resolves empty and is
      // refused. External targets are URIs and are skipped.
      const std::string part = ResolveTarget(source.name, r.target);
      if (part.empty() || !part_keys_.contains(PartNameKey(part))) {
        return Status::Failure(com::E_UNEXPECTED, "The relationship " + r.id + " of \"" + source.name +
                                                      "\" points to \"" + r.target + "\", which is not a part of the package");
      }
    }
  }
  return {};
}

Status PackageWriter::Finish() {
  // Neither the streaming check nor CheckRelationships sets sticky_, and both run before anything
  // is written. After such a refusal, the missing part can be added and Finish called again.
  if (!sticky_.ok()) return sticky_;
  if (streaming_) {
    return Status::Failure(com::E_UNEXPECTED, "The part \"" + streaming_name_ + "\" is still being written");
  }
  TABULYX_RETURN_IF_FAILED(CheckRelationships());
  // Relationships parts follow sources_, which is the order of each source's first relationship,
  // so the output order depends only on the calls made.
  for (const Source& source : sources_) {
    const std::string name = RelationshipsPartName(source.name);
    CompressedItem item;
    if (com::HRESULT hr = Deflater::Compress(RelationshipsXml(source.relationships), options_.compression_level, item);
        com::Failed(hr)) {
      return sticky_ = Status::Failure(hr, "Cannot compress the part \"" + name + "\"");
    }
    TABULYX_RETURN_IF_FAILED(WriteItem(name, item));
  }
  CompressedItem types;
  if (com::HRESULT hr = Deflater::Compress(content_types_.Xml(), options_.compression_level, types); com::Failed(hr)) {
    return sticky_ = Status::Failure(hr, "Cannot compress [Content_Types].xml");
  }
  // ZipItemName leaves a name without a leading "/" unchanged, so this item keeps its exact name.
  TABULYX_RETURN_IF_FAILED(WriteItem(kContentTypesItemName, types));
  Status finished = zip_.Finish();
  if (!finished.ok()) sticky_ = finished;
  else sticky_ = Status::Failure(com::E_UNEXPECTED, "The package is already finished");
  return finished;
}

}  // namespace tabulyx::office::package
