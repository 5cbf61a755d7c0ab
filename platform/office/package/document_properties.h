// The document properties every package we write carries: the core
// properties (docProps/core.xml) and the application's (docProps/app.xml),
// without time stamps, so that the same document is always the same bytes.
#pragma once
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/package/package_writer.h"

namespace tabulyx::office::package {

inline constexpr std::string_view kCorePropertiesContentType = "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr std::string_view kAppPropertiesContentType =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";
inline constexpr std::string_view kCorePropertiesRelationshipType =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";

std::string CorePropertiesXml();
std::string AppPropertiesXml();

// Adds both parts and the package's relationships to them.
Status AddDocumentProperties(PackageWriter& package);

}  // namespace tabulyx::office::package
