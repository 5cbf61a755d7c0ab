// Element pictures in grid cells: the img source, its alt and its place around the label.
#include "html/picture_cell.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"

namespace tabulyx::html {
namespace {

// Spaces in the folder and the image become %20 before they are joined. An image starting with
// "http:" in any case is used alone and the folder is ignored, while "https:" is not, so it is
// still prefixed. An empty folder leaves the name as it is.
TEST(GridPictureTest, SourceJoinsTheImageFolderUnlessTheImageIsAUrl) {
  struct Case {
    std::u16string image, folder, src;
  } cases[] = {
      {u"my pic.png", u"C:\\report images\\", u"C:\\report%20images\\my%20pic.png"},
      {u"HTTP://host/a b.png", u"ignored\\", u"HTTP://host/a%20b.png"},
      {u"https://host/a.png", u"f/", u"f/https://host/a.png"},  // only "http:" counts as a URL
      {u"p.png", u"", u"p.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureSource(c.image, c.folder), c.src) << com::Narrow(c.image);
}

// The label is HTML-escaped ("T&" becomes "T&amp;") in every placement. Top and bottom put the
// picture and the text in separate div elements. ImageOnly drops the text and uses it as the alt.
TEST(GridPictureTest, PositionPlacesThePictureAroundTheText) {
  using document::ImagePosition;
  struct Case {
    ImagePosition position;
    std::string out;
  } cases[] = {
      {ImagePosition::kLeft, "<img src=\"i/p.png\" alt=\"\"/>T&amp;"},
      {ImagePosition::kRight, "T&amp;<img src=\"i/p.png\" alt=\"\"/>"},
      {ImagePosition::kTop, "<div><img src=\"i/p.png\" alt=\"\"/></div><div>T&amp;</div>"},
      {ImagePosition::kBottom, "<div>T&amp;</div><div><img src=\"i/p.png\" alt=\"\"/></div>"},
      {ImagePosition::kImageOnly, "<img src=\"i/p.png\" alt=\"T&amp;\"/>"},
  };
  RenderSettings settings;
  settings.indent_output = false;
  for (const auto& c : cases) {
    xml::StringSink sink;
    PageWriter writer(sink, settings, false);
    writer.StartElement("td");
    WriteTextWithPicture(writer, {.image = u"p.png", .image_position = c.position}, u"i/", u"T&", TextMode::kPlain);
    writer.EndElement("td");
    // A finished writer with nothing to report returns an empty status.
    EXPECT_FALSE(writer.Finish());
    EXPECT_EQ(sink.Utf8(), "<td>" + c.out + "</td>") << static_cast<int>(c.position);
  }
}

// A picture needs an element style that names an image and use_styles on. An element with no style
// has none.
TEST(GridPictureTest, PicturesNeedStylesAndAnImage) {
  RenderSettings settings;
  document::Element element;
  EXPECT_FALSE(HasPicture(settings, element));
  element.style = std::make_unique<document::Style>(document::Style{.image = u"p.png"});
  EXPECT_TRUE(HasPicture(settings, element));
  settings.use_styles = false;
  EXPECT_FALSE(HasPicture(settings, element));
}

}  // namespace
}  // namespace tabulyx::html
