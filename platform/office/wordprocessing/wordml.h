// Names of WordprocessingML packages: namespaces, content types and
// relationship types of the parts a Word document holds.
#pragma once
#include <string_view>

namespace tabulyx::office::wordprocessing {

inline constexpr std::string_view kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kWordDrawingNamespace =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr std::string_view kPictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// The main part's name, as a new document has it.
inline constexpr std::string_view kMainPart = "/word/document.xml";

inline constexpr std::string_view kDocumentContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr std::string_view kTemplateContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
inline constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";

// Relationship types, after package::kOfficeDocumentRelationships.
inline constexpr std::string_view kStylesRelationship = "styles";
inline constexpr std::string_view kImageRelationship = "image";
inline constexpr std::string_view kThemeRelationship = "theme";

}  // namespace tabulyx::office::wordprocessing
