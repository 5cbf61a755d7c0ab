// A shape of a slide: a placeholder made from the slide's layout, a text
// box, or an embedded object, with its place in points and, for the first
// two, its text frame.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/office/office_status.h"
#include "platform/office/presentation/geometry.h"
#include "platform/office/presentation/ole_object.h"
#include "platform/office/presentation/slide_design.h"
#include "platform/office/presentation/text_body.h"
#include "platform/office/presentation/text_range.h"

namespace tabulyx::office::presentation {

class Slide;

// MsoShapeType of the shapes the engine makes.
enum class ShapeType : int { EmbeddedOleObject = 7, Placeholder = 14, TextBox = 17 };

// MsoTextOrientation of a text box.
enum class TextOrientation : int { Horizontal = 1, Upward = 2, Downward = 3 };
bool IsTextOrientation(int value);

class TextFrame {
 public:
  TextFrame(Shape& shape, double default_font_size, TextOrientation orientation)
      : shape_(shape), default_font_size_(default_font_size), orientation_(orientation) {}
  TextFrame(const TextFrame&) = delete;
  TextFrame& operator=(const TextFrame&) = delete;

  presentation::TextRange TextRange() { return presentation::TextRange(*this); }
  TextOrientation Orientation() const { return orientation_; }

  Shape& shape() { return shape_; }
  const Shape& shape() const { return shape_; }
  TextBody& body() { return body_; }
  const TextBody& body() const { return body_; }
  // The size of text that sets none (from the placeholder's layout and
  // master, or the presentation's default text style).
  double default_font_size() const { return default_font_size_; }

 private:
  Shape& shape_;
  double default_font_size_;
  TextOrientation orientation_;
  TextBody body_;
};

class Shape {
 public:
  Shape(Slide& slide, ShapeType type, std::uint32_t id, std::string name);
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;

  ShapeType Type() const { return type_; }
  std::uint32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }

  double Left() const { return box_.left; }
  double Top() const { return box_.top; }
  double Width() const { return box_.width; }
  double Height() const { return box_.height; }
  void SetLeft(double points) { box_.left = points; box_set_ = true; }
  void SetTop(double points) { box_.top = points; box_set_ = true; }
  void SetWidth(double points) { box_.width = points; box_set_ = true; }
  void SetHeight(double points) { box_.height = points; box_set_ = true; }
  const Box& box() const { return box_; }
  // False while a placeholder keeps the place its layout gives it (the file
  // then leaves the place to the layout).
  bool box_set() const { return box_set_; }

  bool HasTextFrame() const { return text_frame_ != nullptr; }
  // Null for a shape without text (an embedded object).
  TextFrame* text_frame() { return text_frame_.get(); }
  const TextFrame* text_frame() const { return text_frame_.get(); }
  // Null for a shape that embeds nothing.
  OleObject* OLEFormat() { return ole_.get(); }
  const OleObject* OLEFormat() const { return ole_.get(); }
  // The layout's placeholder this one was made from; null for other shapes.
  const LayoutPlaceholder* placeholder() const { return placeholder_ ? &*placeholder_ : nullptr; }

  Slide& slide() { return slide_; }
  const Slide& slide() const { return slide_; }
  // Removes the shape from its slide; the shape is gone afterwards.
  Status Delete();

 private:
  friend class Shapes;
  Slide& slide_;
  ShapeType type_;
  std::uint32_t id_;
  std::string name_;
  Box box_;
  bool box_set_ = false;
  std::optional<LayoutPlaceholder> placeholder_;
  std::unique_ptr<TextFrame> text_frame_;
  std::unique_ptr<OleObject> ole_;
};

}  // namespace tabulyx::office::presentation
