/*
 * Manages a slide's shapes in z-order and builds slides. Every shape is made through Append, which
 * hands out ids from 2 upward and names the shape by its kind and its id less one. Placeholders
 * copy their layout's name, place and font size, while text boxes and embedded objects take the
 * place they are given. Deleting a selected shape moves the window's selection back to the slide.
 * A new slide starts with its layout's placeholders; a template's kept slide starts with no
 * shapes.
 */
#include "platform/office/presentation/slide.h"

#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/office/presentation/presentation.h"

namespace tabulyx::office::presentation {

Shape* Shapes::Item(int index) {
  return index >= 1 && index <= Count() ? shapes_[static_cast<size_t>(index - 1)].get() : nullptr;
}

const Shape* Shapes::Item(int index) const {
  return index >= 1 && index <= Count() ? shapes_[static_cast<size_t>(index - 1)].get() : nullptr;
}

Shape& Shapes::Append(ShapeType type, std::string_view kind) {
  // Ids only grow, so a deleted shape's id is not reused: the first shape gets id 2 and the name
  // "TextBox 1", the next gets id 3 and "TextBox 2".
  const std::uint32_t id = next_id_++;
  // PowerPoint names a shape by its kind and the number after the last
  // one's (its id less the tree's).
  shapes_.push_back(std::make_unique<Shape>(slide_, type, id, std::string(kind) + " " + std::to_string(id - 1)));
  return *shapes_.back();
}

void Shapes::AppendPlaceholder(const LayoutPlaceholder& from) {
  Shape& shape = Append(ShapeType::Placeholder, "Placeholder");
  // The layout's own name wins, and an empty one leaves the generated "Placeholder n".
  if (!from.name.empty()) shape.name_ = from.name;
  // box_set_ stays false, so the place stays with the layout until a setter changes it.
  shape.box_ = from.box;
  shape.placeholder_ = from;
  shape.text_frame_ = std::make_unique<TextFrame>(shape, from.font_size, TextOrientation::Horizontal);
}

Shape& Shapes::AddTextbox(TextOrientation orientation, double left, double top, double width, double height) {
  Shape& shape = Append(ShapeType::TextBox, "TextBox");
  shape.box_ = Box{left, top, width, height};
  shape.box_set_ = true;
  // A text box takes the slide's text size, not the size of any placeholder.
  shape.text_frame_ = std::make_unique<TextFrame>(shape, slide_.text_font_size(), orientation);
  return shape;
}

Status Shapes::AddOLEObject(double left, double top, double width, double height, std::u16string_view class_name,
                            bool link, Shape** added) {
  if (added) *added = nullptr;
  // A kept template slide is refused before any shape or id is used.
  if (slide_.kept()) {
    return Status::Failure(com::E_FAIL, "Shapes.AddOLEObject: the slide is kept as its design template has it");
  }
  if (link) return Status::Failure(com::E_INVALIDARG, "Shapes.AddOLEObject: linked objects are not offered");
  // The class is checked before Append, so a refused call consumes no id.
  const bool chart = OleObject::IsChartClass(class_name);
  if (!chart && !OleObject::IsWorksheetClass(class_name)) {
    return Status::Failure(com::E_INVALIDARG,
                           "Shapes.AddOLEObject: an object of the class \"" + com::Narrow(class_name) +
                               "\" cannot be embedded");
  }
  Shape& shape = Append(ShapeType::EmbeddedOleObject, "Object");
  shape.box_ = Box{left, top, width, height};
  shape.box_set_ = true;
  shape.ole_ = std::make_unique<OleObject>(chart ? OleObject::Kind::Chart : OleObject::Kind::Worksheet);
  if (added) *added = &shape;
  return {};
}

Status Shapes::Delete(const Shape& shape) {
  auto found = std::find_if(shapes_.begin(), shapes_.end(), [&](const auto& s) { return s.get() == &shape; });
  if (found == shapes_.end()) return Status::Failure(com::E_INVALIDARG, "Shape.Delete: the shape is not on this slide");
  Selection& selection = slide_.presentation().selection();
  // The selection falls back to the slide; this happens before the erase, while the shape still
  // exists.
  if (selection.shape() == &shape) selection.Set(Selection::Kind::Slides, &slide_, nullptr);
  shapes_.erase(found);
  return {};
}

Slide::Slide(Presentation& presentation, std::uint32_t slide_id, const SlideLayoutDesign& layout, double text_font_size)
    : presentation_(presentation), slide_id_(slide_id), layout_(&layout), text_font_size_(text_font_size) {
  // Placeholders follow the layout's order, so Item(1) is the layout's first placeholder.
  for (const LayoutPlaceholder& from : layout.placeholders) shapes_.AppendPlaceholder(from);
}

Slide::Slide(Presentation& presentation, const DesignSlide& kept)
    : presentation_(presentation), slide_id_(kept.slide_id), kept_(kept) {}

// Returns 0 when the slide is no longer in the presentation's list.
int Slide::SlideIndex() const { return presentation_.slides().IndexOf(*this); }

void Slide::Select() { presentation_.selection().Set(Selection::Kind::Slides, this, nullptr); }

}  // namespace tabulyx::office::presentation
