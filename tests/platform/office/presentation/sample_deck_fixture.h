// A presentation as the table renderer makes one: a title slide, and a
// table slide with a title, header and footer text boxes and a worksheet
// object holding a small crosstab (merged headings, borders, fills,
// number formats, wrapped and centred labels).
#pragma once
#include <memory>
#include <string>

#include "platform/office/presentation/presentation.h"

namespace tabulyx::office::presentation::samples {

// Fills `deck` (a new or template-based presentation) with the slides.
void AddSampleSlides(Presentation& deck);
std::unique_ptr<Presentation> SampleDeck();

// The crosstab in rows 1 to 6 from column `first_column`.
void FillSampleTable(spreadsheet::Worksheet& sheet, int first_column);

// A macro-enabled design template (.potm) of a 16:9 slide (960 x 540
// points) as PowerPoint saves one: a master with a logo picture and a
// 40-point title style, the "Title and Content" layout before "Title
// Slide" (no "Title Only"), a macro project, and two slides of its own,
// the first with a picture and notes, the second with a table; a custom
// show names the slides.
std::string SampleTemplateBytes();

}  // namespace tabulyx::office::presentation::samples
