// A slide and its shapes. A slide made in the engine has a layout and
// shapes; a slide of a design template is kept as the template has it
// (written back unchanged) and offers no shapes.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/presentation/design_package.h"
#include "platform/office/presentation/shape.h"

namespace tabulyx::office::presentation {

class Presentation;

class Shapes {
 public:
  explicit Shapes(Slide& slide) : slide_(slide) {}
  Shapes(const Shapes&) = delete;
  Shapes& operator=(const Shapes&) = delete;

  int Count() const { return static_cast<int>(shapes_.size()); }
  // 1-based, in z-order; null outside 1 to Count.
  Shape* Item(int index);
  const Shape* Item(int index) const;

  // A text box ("TextBox n") at the place given, in points, with empty text
  // in the presentation's default size, wrapped at its width.
  Shape& AddTextbox(TextOrientation orientation, double left, double top, double width, double height);
  // An embedded object of `class_name` ("Object n"): "Excel.Sheet" a
  // worksheet object, "Excel.Chart" a chart object. Refused: a linked
  // object (only embedding is offered), a class the engine cannot embed, a
  // slide of a design template.
  Status AddOLEObject(double left, double top, double width, double height, std::u16string_view class_name,
                      bool link, Shape** added);
  // Removes a shape of this slide.
  Status Delete(const Shape& shape);

 private:
  friend class Slide;
  Shape& Append(ShapeType type, std::string_view kind);
  // A placeholder of a new slide, where its layout places it.
  void AppendPlaceholder(const LayoutPlaceholder& from);

  Slide& slide_;
  std::vector<std::unique_ptr<Shape>> shapes_;
  std::uint32_t next_id_ = 2;  // 1 is the slide's shape tree
};

class Slide {
 public:
  // A new slide with the placeholders of `layout`.
  Slide(Presentation& presentation, std::uint32_t slide_id, const SlideLayoutDesign& layout, double text_font_size);
  // A design template's own slide.
  Slide(Presentation& presentation, const DesignSlide& kept);
  Slide(const Slide&) = delete;
  Slide& operator=(const Slide&) = delete;

  // 1-based position in the presentation.
  int SlideIndex() const;
  std::uint32_t SlideID() const { return slide_id_; }
  Shapes& shapes() { return shapes_; }
  const Shapes& shapes() const { return shapes_; }
  // Makes the slide the window's selection.
  void Select();

  // The layout of a new slide; null for a template's own slide.
  const SlideLayoutDesign* layout() const { return layout_; }
  // The part of a template's own slide; null for a new slide.
  const DesignSlide* kept() const { return kept_ ? &*kept_ : nullptr; }
  double text_font_size() const { return text_font_size_; }

  Presentation& presentation() { return presentation_; }
  const Presentation& presentation() const { return presentation_; }

 private:
  Presentation& presentation_;
  std::uint32_t slide_id_;
  const SlideLayoutDesign* layout_ = nullptr;
  std::optional<DesignSlide> kept_;
  double text_font_size_ = 18;
  Shapes shapes_{*this};
};

}  // namespace tabulyx::office::presentation
