/*
 * Builds the two fixed document-properties parts and registers them with a PackageWriter. Each XML
 * string is a constant body appended to kXmlDeclaration, and AddDocumentProperties records the
 * package-level relationships to both parts before adding the parts themselves.
 */
#include "platform/office/package/document_properties.h"

#include <string>

#include "platform/office/package/package_xml.h"
#include "platform/office/package/relationships.h"

namespace tabulyx::office::package {

std::string CorePropertiesXml() {
  return std::string(kXmlDeclaration) +
         "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<dc:creator>Tabulyx</dc:creator></cp:coreProperties>";
}

std::string AppPropertiesXml() {
  return std::string(kXmlDeclaration) +
         "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
         "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
         "<Application>Tabulyx</Application></Properties>";
}

Status AddDocumentProperties(PackageWriter& package) {
  package.AddRelationship("/", kCorePropertiesRelationshipType, "docProps/core.xml");
  package.AddRelationship("/", std::string(kOfficeDocumentRelationships) + "extended-properties", "docProps/app.xml");
  // The targets are relative to "/", so ResolveTarget turns "docProps/core.xml" into
  // "/docProps/core.xml", the name added here; if these differed, Finish would refuse the package.
  // When core.xml fails, app.xml is never added.
  TABULYX_RETURN_IF_FAILED(package.AddPart("/docProps/core.xml", kCorePropertiesContentType, CorePropertiesXml()));
  return package.AddPart("/docProps/app.xml", kAppPropertiesContentType, AppPropertiesXml());
}

}  // namespace tabulyx::office::package
