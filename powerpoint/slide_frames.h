// The slides the PowerPoint renderer makes: the title slide, and for each
// table and chart a slide with its layout, the table's annotations placed
// as title and text boxes, and the area left for the object it holds.
#pragma once
#include <string>

#include "excel/export_callbacks.h"
#include "platform/office/powerpoint/application.h"
#include "platform/office/presentation/presentation.h"
#include "platform/xml/dom.h"
#include "powerpoint/powerpoint_settings.h"

namespace tabulyx::powerpoint {

namespace presentation = office::presentation;

// Slide geometry, in points: objects and text boxes keep 20 points from the
// left and right edges and none from the top and bottom.
inline constexpr double kSlidePaddingLeft = 20;
inline constexpr double kSlidePaddingRight = 20;
inline constexpr double kSlidePaddingTop = 0;
inline constexpr double kSlidePaddingBottom = 0;
// The space kept at the bottom of a slide without footer texts.
inline constexpr double kDefaultFooterHeight = 20;

// The gap above and below an object: a chart starts 5 points into the
// space above it.
struct ObjectPadding {
  double top = 0;
  double bottom = 0;
};
inline constexpr ObjectPadding kTablePadding{0, 0};
inline constexpr ObjectPadding kChartPadding{-5, 0};

// What a table's slides are titled with: its description (or name), as
// plain text cut to 255 characters, and the size that fits its length.
struct TableTitle {
  std::u16string text;
  double font_size = 32;
};
TableTitle TitleOf(xml::Node table, excel::ExportCallbacks& exporter);

// A new slide for a table's object and the place the object takes.
struct ObjectSlide {
  presentation::Slide* slide = nullptr;
  presentation::Box area;
};

class SlideFrames {
 public:
  // Slides go into `deck`, the application's active presentation; text
  // boxes are filled through the export object's clipboard.
  SlideFrames(office::powerpoint::Application& application, presentation::Presentation& deck,
              const PowerPointSettings& settings, excel::ExportCallbacks& exporter);

  presentation::Presentation& deck() { return deck_; }
  // The slide's width less the side paddings, and its height.
  double usable_width() const { return usable_width_; }
  double usable_height() const { return usable_height_; }

  // The title slide at `index`: the data set's description as the title and
  // the document's as the subtitle; the document's alone as the title; the
  // shapes of empty texts deleted.
  void AddTitleSlide(int index, const std::u16string& data_set, const std::u16string& document);

  // A slide at the end for an object of `table`, selected: with a design
  // template of the title-and-object layout, else of the title-only one;
  // the table's annotations placed (or its title); the object's area
  // below the header and above the footer (a template's object placeholder
  // giving it, and deleted).
  ObjectSlide AddObjectSlide(xml::Node table, const TableTitle& title, ObjectPadding padding);

  // A slide of the title layout saying that the table has no chart.
  void AddNoChartSlide(const TableTitle& title, const std::u16string& no_chart);

 private:
  struct Reserve {
    double header = 0;
    double footer = 0;
  };
  Reserve InsertAnnotations(presentation::Slide& slide, xml::Node table, const TableTitle& title);
  // Left, centre and right texts of the positions (Header or Footer) as
  // text boxes at `top`; whether one was placed.
  bool AddThreeAnnotations(presentation::Slide& slide, xml::Node table, const char* kind, double top);
  void AddAnnotationBox(presentation::Slide& slide, const presentation::Box& box, int alignment,
                        const std::u16string& html);
  // The clipboard's HTML into the range, by paste-special or else paste.
  void PasteHtml(presentation::TextRange range, const std::u16string& html, std::u16string_view routine);
  double AnnotationHeight() const { return usable_height_ / 12; }

  office::powerpoint::Application& application_;
  presentation::Presentation& deck_;
  const PowerPointSettings& settings_;
  excel::ExportCallbacks& exporter_;
  double usable_width_;
  double usable_height_;
};

}  // namespace tabulyx::powerpoint
