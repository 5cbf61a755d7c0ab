// A package kept unpacked, as files named by their paths in the archive
// ("[Content_Types].xml", "_rels/.rels", "word/document.xml", ...), put
// back together through the package writer: a built-in template kept as
// plain files in the source tree becomes the same bytes every time.
#pragma once
#include <span>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/package/package_writer.h"

namespace tabulyx::office::package {

struct PackageFileEntry {
  std::string_view path;   // inside the archive, without a leading "/"
  std::string_view bytes;
};

// Adds every file as a part, in the order given, with the content type
// "[Content_Types].xml" gives it, and the relationships of every "_rels"
// file with their ids. Refused: no "[Content_Types].xml", a part without
// a content type, an unreadable relationships file (the message names the
// file). The caller finishes the package.
Status AddUnpackedFiles(std::span<const PackageFileEntry> files, PackageWriter& package);

}  // namespace tabulyx::office::package
