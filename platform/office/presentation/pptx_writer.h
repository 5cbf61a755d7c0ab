// Writes a Presentation as a PowerPoint presentation package (.pptx):
//
//   /ppt/presentation.xml           the design's part with the slide list and size
//   /ppt/slideMasters, slideLayouts, theme, presProps, ...   the design's parts as they are
//   /ppt/slides/slideN.xml          the slides made in the engine; a template's kept slides as they are
//   /ppt/embeddings/Microsoft_Excel_WorksheetN.xlsx   each worksheet object's workbook, each chart's data
//   /ppt/media/imageN.png           the picture each worksheet object shows
//   /ppt/charts/chartN.xml          each chart object's chart
//   /docProps/core.xml  /docProps/app.xml
//
// Parts of the design that nothing written refers to any more (a deleted
// template slide's notes, say) and macro projects are left out. The same
// presentation always gives the same bytes.
#pragma once
#include <string>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/package/package_writer.h"
#include "platform/office/presentation/presentation.h"

namespace tabulyx::office::presentation {

// Adds the presentation's parts and relationships to `package`; the caller
// finishes the package.
Status WritePptx(const Presentation& presentation, package::PackageWriter& package);
Status PptxBytes(const Presentation& presentation, std::string& bytes, package::PackageOptions options = {});
// Saves to a file that appears only when complete; a failure names the path
// and the reason and leaves an existing file as it was.
Status SavePptx(const Presentation& presentation, std::u16string_view path, bool overwrite,
                package::PackageOptions options = {});

}  // namespace tabulyx::office::presentation
