// Element pictures: the img and its placement around the label text.
#include "html/picture_cell.h"

#include <string>

namespace tabulyx::html {
namespace {

using document::ImagePosition;

// Folds only ASCII letters. "HTTP:x" matches, but "https:x" does not, because its fifth character
// is 's' rather than ':'.
bool StartsWithHttp(std::u16string_view image) {
  constexpr std::u16string_view kHttp = u"http:";
  if (image.size() < kHttp.size()) return false;
  for (size_t i = 0; i < kHttp.size(); ++i) {
    char16_t c = image[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kHttp[i]) return false;
  }
  return true;
}

// Only the space is encoded. Every other character, including '%' and '#', is copied unchanged.
void AppendEscapingSpaces(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    if (c == u' ') {
      out += u"%20";
    } else {
      out += c;
    }
  }
}

// The alt attribute is written even when `alt` is empty.
void WritePicture(PageWriter& writer, std::u16string_view src, std::u16string_view alt) {
  writer.StartElement("img");
  writer.Attribute("src", src);
  writer.Attribute("alt", alt);
  writer.EndElement("img");
}

// `content` is any callable and runs between the div's start and end tags, so whatever it writes
// becomes the div's content.
void WriteDiv(PageWriter& writer, const auto& content) {
  writer.StartElement("div");
  content();
  writer.EndElement("div");
}

}  // namespace

bool HasPicture(const RenderSettings& settings, const document::Element& element) {
  return settings.use_styles && element.style != nullptr && !element.style->image.empty();
}

std::u16string PictureSource(std::u16string_view image, std::u16string_view image_folder) {
  std::u16string src;
  // The reserve is a lower bound: each space adds two characters. For example, folder "my pics/"
  // and image "a b.png" give "my%20pics/a%20b.png".
  src.reserve(image_folder.size() + image.size());
  if (!StartsWithHttp(image)) AppendEscapingSpaces(src, image_folder);
  AppendEscapingSpaces(src, image);
  return src;
}

void WriteTextWithPicture(PageWriter& writer, const document::Style& style, std::u16string_view image_folder,
                          std::u16string_view text, TextMode mode) {
  const std::u16string src = PictureSource(style.image, image_folder);
  auto picture = [&] { WritePicture(writer, src, {}); };
  auto label = [&] { writer.Text(text, mode); };
  // Left and Right keep the picture and the text inline. Top and Bottom give each one its own div,
  // which stacks them. Any value not listed is placed like kLeft.
  switch (style.image_position) {
    case ImagePosition::kRight:
      label();
      picture();
      break;
    case ImagePosition::kTop:
      WriteDiv(writer, picture);
      WriteDiv(writer, label);
      break;
    case ImagePosition::kBottom:
      WriteDiv(writer, label);
      WriteDiv(writer, picture);
      break;
    case ImagePosition::kImageOnly:
      // Here the label is not written as content; it appears only as the img's alt attribute.
      WritePicture(writer, src, text);
      break;
    case ImagePosition::kLeft:
    default:
      picture();
      label();
      break;
  }
}

}  // namespace tabulyx::html
