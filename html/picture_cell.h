// An element label with its picture (img before, after, above or below the text, or the picture alone).
#pragma once
#include <string_view>

#include "document/element.h"
#include "html/page_writer.h"

namespace tabulyx::html {

// Whether the element's label is shown with a picture: UseStyles is on and
// its Style names an Image. Never fails.
bool HasPicture(const RenderSettings& settings, const document::Element& element);

// The picture's src: the Image itself when it starts with "http:" (any
// case), else `image_folder` + Image; every space written as "%20".
// Never fails.
std::u16string PictureSource(std::u16string_view image, std::u16string_view image_folder);

// Writes `text` (in `mode`) with the picture of `style` placed by its
// ImagePosition; with ImageOnly only the picture, the text as its alt.
// Writer failures stick in `writer`.
void WriteTextWithPicture(PageWriter& writer, const document::Style& style, std::u16string_view image_folder,
                          std::u16string_view text, TextMode mode);

}  // namespace tabulyx::html
