// The document properties every Office package carries (docProps/core.xml
// and docProps/app.xml) and the package relationships that find them. They
// hold no time stamps, so the same document is always the same bytes.
#pragma once
#include <string>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/package/package_writer.h"

namespace tabulyx::office::package {

inline constexpr std::string_view kCorePropertiesContentType = "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr std::string_view kAppPropertiesContentType =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";
inline constexpr std::string_view kCorePropertiesRelationship =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";

std::string CorePropertiesXml();
std::string AppPropertiesXml();

// Adds the package's relationships to "docProps/core.xml" and
// "docProps/app.xml" (after the main document's, which the caller adds
// first).
void AddDocumentPropertiesRelationships(PackageWriter& package);
// Adds the two parts.
Status AddDocumentProperties(PackageWriter& package);

}  // namespace tabulyx::office::package
