// Writes an Open Packaging Conventions package (.xlsx, .docx, .pptx, an
// embedded workbook, a chart template) to a byte sink in one pass: parts in
// the order they are added, each deflated as it arrives, then the
// relationships parts, "[Content_Types].xml" and the zip directory. The
// same calls always give the same bytes.
//
//   xml::StringSink out;
//   PackageWriter package(out);
//   package.AddRelationship("/", kOfficeDocumentRelationships + "officeDocument", "xl/workbook.xml");
//   package.AddPart("/xl/workbook.xml", "application/vnd...sheet.main+xml", workbook_xml);
//   package.BeginPart("/xl/worksheets/sheet1.xml", "...worksheet+xml");
//   xml::XmlWriter w(package.PartSink());  ... w.EndDocument();
//   package.EndPart();
//   package.Finish();   // checks every relationship target, writes the rest
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/package/content_types.h"
#include "platform/office/package/deflater.h"
#include "platform/office/package/relationships.h"
#include "platform/office/package/zip_writer.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::package {

struct PackageOptions {
  // zlib level: 1 is fastest, 9 smallest. Level 1 writes a report-sized
  // workbook in less than half the time of level 6 for 7% more bytes.
  int compression_level = 1;
  // Where ZIP64 records start (see ZipWriter); lowered only by tests.
  std::uint64_t zip64_from = 0xFFFFFFFFu;
};

class PackageWriter {
 public:
  // `out` must outlive the writer; it receives the package's bytes.
  explicit PackageWriter(xml::XmlSink& out, PackageOptions options = {});
  ~PackageWriter();

  // Adds a whole part. Refused: an invalid or repeated part name (without
  // regard to case), a relationships part name (those are written from
  // AddRelationship), an empty content type, a part still being streamed.
  Status AddPart(std::string_view name, std::string_view content_type, std::string_view bytes);

  // Adds a part compressed elsewhere (by a Deflater of the package's
  // compression level, e.g. on another thread). Refused as AddPart.
  Status AddCompressedPart(std::string_view name, std::string_view content_type, const CompressedItem& item);
  int compression_level() const { return options_.compression_level; }

  // Adds a part written in pieces to PartSink() until EndPart, held only
  // compressed. Refused as AddPart.
  Status BeginPart(std::string_view name, std::string_view content_type);
  // The sink of the part begun last; writes after EndPart fail.
  xml::XmlSink& PartSink();
  Status EndPart();

  // Adds a relationship from `source` (a part name, "/" for the package) to
  // `target` (relative to the source's folder, or a URI when external) and
  // returns its id: "rId1", "rId2", ... per source. Sources and internal
  // targets are checked by Finish.
  std::string AddRelationship(std::string_view source, std::string_view type, std::string_view target,
                              bool external = false);
  // Adds a relationship with an id of its own choosing, as a part copied
  // from another package keeps the ids its XML refers to. Refused: an id
  // that is not an XML name, or one the source already has. Later
  // AddRelationship ids avoid it.
  Status AddRelationshipWithId(std::string_view source, std::string_view id, std::string_view type,
                               std::string_view target, bool external = false);

  // The default content type of an extension ("png" -> "image/png").
  void SetDefaultContentType(std::string_view extension, std::string_view content_type);

  // Completes the package. Fails, naming the relationship, when a source
  // part or an internal target part was never added, or when a part is
  // still being streamed; the output is then incomplete.
  Status Finish();

 private:
  struct Source {
    std::string name;
    std::vector<Relationship> relationships;
    std::unordered_set<std::string> ids;
  };
  Source& SourceOf(std::string_view source);
  Status CheckNewPart(std::string_view name, std::string_view content_type);
  Status WriteItem(std::string_view name, const CompressedItem& item);
  Status CheckRelationships() const;

  PackageOptions options_;
  ZipWriter zip_;
  ContentTypes content_types_;
  std::unordered_set<std::string> part_keys_;  // part names, case-folded
  std::vector<Source> sources_;                // in order of their first relationship
  std::unordered_map<std::string, size_t> source_index_;  // case-folded name -> sources_
  std::unique_ptr<Deflater> streaming_;
  std::string streaming_name_;
  Status sticky_;  // the first failure; every later call returns it
};

}  // namespace tabulyx::office::package
