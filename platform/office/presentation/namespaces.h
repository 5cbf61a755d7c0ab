// The namespaces and relationship and content types of presentation parts.
#pragma once
#include <string>
#include <string_view>

#include "platform/office/package/relationships.h"

namespace tabulyx::office::presentation {

// The namespace of the p: elements the reader looks up, such as sldSz, sldIdLst, cSld, spTree,
// nvPr and oleObj.
inline constexpr std::string_view kPresentationNs = "http://schemas.openxmlformats.org/presentationml/2006/main";
// The namespace of the a: elements inside shapes: paragraphs, runs, tables, fills and the off/ext
// transforms.
inline constexpr std::string_view kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
// As the parts' own prefixes call them.
inline constexpr std::string_view kP = kPresentationNs;
inline constexpr std::string_view kA = kDrawingNs;
inline constexpr std::string_view kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The writer gives the main part this type; the reader reports the stored type back as
// main_content_type.
inline constexpr std::string_view kPresentationContentType =
    "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";
inline constexpr std::string_view kSlideContentType =
    "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";
// The type of a worksheet object's .xlsx part as the writer adds it.
inline constexpr std::string_view kEmbeddedWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// kOfficeDocumentRelationships + `type`.
inline std::string RelationshipType(std::string_view type) {
  // RelationshipType("slide") appends "slide" to the shared base; both reader and writer compare
  // stored types against such results.
  return std::string(package::kOfficeDocumentRelationships) + std::string(type);
}

}  // namespace tabulyx::office::presentation
