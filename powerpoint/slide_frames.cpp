// Title slide, object slides and their annotations.
#include "powerpoint/slide_frames.h"

#include <array>

#include "excel/text_with_breaks.h"
#include "platform/com/bstr.h"
#include "powerpoint/render_errors.h"
#include "powerpoint/title_font_size.h"

namespace tabulyx::powerpoint {
namespace {

using presentation::Box;
using presentation::Shape;
using presentation::Slide;
using presentation::TextRange;

// The longest title kept, in UTF-16 code units. TitleOf picks the font size from the length before
// cutting, so a 300-unit description still gets the 16-point size.
constexpr size_t kMaxDescriptionLength = 255;
// PpParagraphAlignment of the left, centre and right texts.
constexpr std::array<int, 3> kAlignments = {1, 2, 3};
// Indexed together with kAlignments. Side i gets the i-th third of the usable width and alignment
// kAlignments[i]. Each name is joined with "Header" or "Footer" to form Position values such as
// "LeftHeader".
constexpr std::array<const char*, 3> kSides = {"Left", "Center", "Right"};
// Set after the paste, so the annotation's colour comes from the slide's colour scheme rather than
// from the pasted HTML.
constexpr int kSchemeForeground = 2;

// Finds the first Annotation whose Position equals `position`. An absent one gives an empty
// string, which callers treat as nothing to place. Callers pass only the fixed position names
// built in this file.
std::u16string AnnotationText(xml::Node table, const std::string& position) {
  const xml::Node annotation = table.SelectSingleNode("Annotations/Annotation[@Position = '" + position + "']");
  return annotation ? annotation.AttributeOr("Text") : std::u16string();
}

// The point size is truncated to an int, so Styled(10, t) gives "font-size: 10pt" around t.
std::u16string Styled(double points, const std::u16string& text) {
  return u"<div style='font-size: " + com::Widen(std::to_string(static_cast<int>(points))) +
         u"pt; font-family: Arial'>" + text + u"</div>";
}

// Index 1 is used for the layout's title and 2 for its subtitle or object placeholder. A missing
// shape raises a render error under `routine` instead of returning null.
Shape& ShapeAt(Slide& slide, int index, std::u16string_view routine) {
  Shape* shape = slide.shapes().Item(index);
  if (!shape) {
    RaiseRenderError(routine, u"The slide's layout has no shape " + com::Widen(std::to_string(index)) +
                                  u" (its title or object placeholder)");
  }
  return *shape;
}

// Raises instead of dereferencing an absent text frame, and names the shape in the message.
TextRange TextOf(Shape& shape, std::u16string_view routine) {
  if (!shape.text_frame()) RaiseRenderError(routine, u"The shape \"" + com::Widen(shape.Name()) + u"\" holds no text");
  return shape.text_frame()->TextRange();
}

}  // namespace

// The Name attribute stands in when Description is empty. Example: a 260-unit text gets
// TitleFontSize(260) = 16 and is cut to 255 units, or to 254 if unit 255 is a high surrogate.
TableTitle TitleOf(xml::Node table, excel::ExportCallbacks& exporter) {
  std::u16string description = table.AttributeOr("Description");
  if (description.empty()) description = table.AttributeOr("Name");
  // The title shows the description's words, not its mark-up.
  TableTitle title{excel::TextWithBreaks(description, exporter), 32};
  // Measured before any cut, so the font size follows the length of the full text.
  const size_t length = title.text.size();
  title.font_size = TitleFontSize(length);
  if (length > kMaxDescriptionLength) {
    size_t cut = kMaxDescriptionLength;
    // Never half a surrogate pair.
    if (title.text[cut - 1] >= 0xD800 && title.text[cut - 1] <= 0xDBFF) --cut;
    title.text.resize(cut);
  }
  return title;
}

// The usable sizes are computed once from the page setup here, and every later placement uses
// these stored values.
SlideFrames::SlideFrames(office::powerpoint::Application& application, presentation::Presentation& deck,
                         const PowerPointSettings& settings, excel::ExportCallbacks& exporter)
    : application_(application),
      deck_(deck),
      settings_(settings),
      exporter_(exporter),
      usable_width_(deck.page_setup().SlideWidth() - kSlidePaddingLeft - kSlidePaddingRight),
      usable_height_(deck.page_setup().SlideHeight() - kSlidePaddingTop - kSlidePaddingBottom) {}

void SlideFrames::AddTitleSlide(int index, const std::u16string& data_set, const std::u16string& document) {
  Slide* slide = nullptr;
  Require(deck_.slides().Add(index, presentation::kLayoutTitle, &slide), u"AddTitleSlide");
  // The title is fetched once up front. Each branch below either fills it or deletes it.
  Shape& title = ShapeAt(*slide, 1, u"AddTitleSlide");
  if (!data_set.empty()) {
    TextOf(title, u"AddTitleSlide").SetText(data_set);
    Shape& subtitle = ShapeAt(*slide, 2, u"AddTitleSlide");
    if (document.empty()) Require(subtitle.Delete(), u"AddTitleSlide");
    else TextOf(subtitle, u"AddTitleSlide").SetText(document);
    return;
  }
  // Without a data set description the subtitle is always removed. If the document text is empty
  // as well, the title goes too, leaving neither placeholder.
  Require(ShapeAt(*slide, 2, u"AddTitleSlide").Delete(), u"AddTitleSlide");
  if (document.empty()) Require(title.Delete(), u"AddTitleSlide");
  else TextOf(title, u"AddTitleSlide").SetText(document);
}

// The HTML travels through the export object's clipboard. A failed PasteSpecial is tolerated and a
// plain Paste is tried, and only that second failure raises. The selection left behind is cleared
// at the end of InsertAnnotations.
void SlideFrames::PasteHtml(TextRange range, const std::u16string& html, std::u16string_view routine) {
  exporter_.CopyHtmlToClipboard(html);
  if (!range.PasteSpecial().ok()) Require(range.Paste(), routine);
  range.Select();
}

// Order matters: the alignment is set on the empty range, then the HTML is pasted, then the scheme
// colour is applied over whatever colour the paste brought. Every failure here is reported under
// "InsertAnnotations".
void SlideFrames::AddAnnotationBox(Slide& slide, const Box& box, int alignment, const std::u16string& html) {
  Shape& text_box =
      slide.shapes().AddTextbox(presentation::TextOrientation::Horizontal, box.left, box.top, box.width, box.height);
  TextRange range = text_box.text_frame()->TextRange();
  Require(range.ParagraphFormat().SetAlignment(alignment), u"InsertAnnotations");
  PasteHtml(range, html, u"InsertAnnotations");
  Require(range.Font().Color().SetSchemeColor(kSchemeForeground), u"InsertAnnotations");
}

// Each side with non-empty text gets a third of the usable width, starting at the left padding.
// Example: a usable width of 680 gives thirds of about 226.7, so the centre box starts at 246.7.
// An empty side leaves its third blank rather than widening the others.
bool SlideFrames::AddThreeAnnotations(Slide& slide, xml::Node table, const char* kind, double top) {
  bool placed = false;
  const double third = usable_width_ / 3;
  for (size_t i = 0; i < kSides.size(); ++i) {
    const std::u16string text = AnnotationText(table, std::string(kSides[i]) + kind);
    if (text.empty()) continue;
    const Box box{kSlidePaddingLeft + third * static_cast<double>(i), top, third, AnnotationHeight()};
    AddAnnotationBox(slide, box, kAlignments[i], Styled(10, text));
    placed = true;
  }
  return placed;
}

// Measures the room the title and annotations take. header starts at the title shape's bottom edge
// and grows by one annotation height when a header row is placed. footer adds one height for the
// footer row and one for the title footer stacked above it.
SlideFrames::Reserve SlideFrames::InsertAnnotations(Slide& slide, xml::Node table, const TableTitle& title) {
  Reserve reserve;
  Shape& title_shape = ShapeAt(slide, 1, u"InsertAnnotations");
  TextRange title_text = TextOf(title_shape, u"InsertAnnotations");
  reserve.header = title_shape.Top() + title_shape.Height();
  if (settings_.display_headers) {
    if (const std::u16string text = AnnotationText(table, "TitleHeader"); !text.empty()) {
      // The colour is saved before the paste and restored after it, so the title keeps the colour
      // it had before the pasted HTML went in.
      const presentation::TextColor saved = title_text.Font().Color().Value();
      PasteHtml(title_text, text, u"InsertAnnotations");
      title_text.Font().Color().SetValue(saved);
      // PowerPoint shrinks a title to its placeholder as it is pasted; the
      // file keeps the size that fits, as a description's would.
      Require(title_text.Font().SetSize(TitleFontSize(excel::TextWithBreaks(text, exporter_).size())), u"InsertAnnotations");
    } else {
      // With headers on but no TitleHeader text, the table's own title is not used and the
      // placeholder gets a single space.
      title_text.SetText(u" ");
    }
    if (AddThreeAnnotations(slide, table, "Header", reserve.header)) reserve.header += AnnotationHeight();
  } else {
    title_text.SetText(title.text);
    Require(title_text.Font().SetSize(title.font_size), u"InsertAnnotations");
  }
  if (settings_.display_footers) {
    // The footer row sits one annotation height above the usable bottom. Example: a usable height
    // of 540 gives an annotation height of 45 and footer boxes at top 495.
    if (AddThreeAnnotations(slide, table, "Footer", usable_height_ - AnnotationHeight()))
      reserve.footer += AnnotationHeight();
    if (const std::u16string text = AnnotationText(table, "TitleFooter"); !text.empty()) {
      // The title footer stacks above the footer row when that row exists. With both present,
      // footer is 90 and this box's top is 540 - 90 = 450.
      reserve.footer += AnnotationHeight();
      const Box box{kSlidePaddingLeft, usable_height_ - reserve.footer, usable_width_, AnnotationHeight()};
      AddAnnotationBox(slide, box, kAlignments[0], Styled(12, text));
    }
  }
  // Also reached when footers are off, so every slide keeps at least 20 points clear at the
  // bottom.
  if (reserve.footer == 0) reserve.footer = kDefaultFooterHeight;
  // A selection left behind would disturb the activation of charts.
  if (office::powerpoint::DocumentWindow* window = application_.ActiveWindow()) window->Selection().Unselect();
  return reserve;
}

// Without a template, the area runs from the header reserve plus padding.top down to the usable
// height less the footer reserve and paddings. Example: header 100, footer 20 and chart padding
// top -5 give top 95 and height 540 - 100 - 20 + 5 = 425.
ObjectSlide SlideFrames::AddObjectSlide(xml::Node table, const TableTitle& title, ObjectPadding padding) {
  const bool with_template = !settings_.template_file_name.empty();
  ObjectSlide made;
  Require(deck_.slides().Add(deck_.slides().Count() + 1,
                             with_template ? presentation::kLayoutObject : presentation::kLayoutTitleOnly, &made.slide),
          u"CreateSlide");
  made.slide->Select();
  const Reserve reserve = InsertAnnotations(*made.slide, table, title);
  if (!with_template) {
    made.area.left = kSlidePaddingLeft;
    made.area.top = reserve.header + padding.top;
    made.area.width = usable_width_;
    made.area.height = usable_height_ - reserve.header - reserve.footer - padding.top - padding.bottom;
    return made;
  }
  // The design's object placeholder gives the place, less the room the
  // annotations take at its top and bottom.
  Shape& placeholder = ShapeAt(*made.slide, 2, u"CreateTableObject");
  // With a template, the reserve is not used for placement. A flat annotation height is taken off
  // the placeholder's top and bottom for each of headers and footers that is switched on, whether
  // or not any text was placed.
  const double above = settings_.display_headers ? AnnotationHeight() : 0;
  const double below = settings_.display_footers ? AnnotationHeight() : 0;
  made.area.left = placeholder.Left();
  made.area.width = placeholder.Width();
  made.area.top = placeholder.Top() + above;
  made.area.height = placeholder.Height() - above - below;
  // Deleted only after its position and size have been read into the area.
  Require(placeholder.Delete(), u"CreateTableObject");
  return made;
}

// Uses the title layout whatever the template setting, places no annotations, and reports errors
// under "RenderCharts".
void SlideFrames::AddNoChartSlide(const TableTitle& title, const std::u16string& no_chart) {
  Slide* slide = nullptr;
  Require(deck_.slides().Add(deck_.slides().Count() + 1, presentation::kLayoutTitle, &slide), u"RenderCharts");
  TextRange title_text = TextOf(ShapeAt(*slide, 1, u"RenderCharts"), u"RenderCharts");
  title_text.SetText(title.text);
  Require(title_text.Font().SetSize(title.font_size), u"RenderCharts");
  TextOf(ShapeAt(*slide, 2, u"RenderCharts"), u"RenderCharts").SetText(no_chart);
}

}  // namespace tabulyx::powerpoint
