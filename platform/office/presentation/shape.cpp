/*
 * Creates a shape with its identity, and deletes it through its slide's Shapes, which destroys the
 * shape.
 */
#include "platform/office/presentation/shape.h"

#include "platform/office/presentation/slide.h"

namespace tabulyx::office::presentation {

// Values 1 to 3 match Horizontal, Upward and Downward.
bool IsTextOrientation(int value) { return value >= 1 && value <= 3; }

Shape::Shape(Slide& slide, ShapeType type, std::uint32_t id, std::string name)
    : slide_(slide), type_(type), id_(id), name_(std::move(name)) {}

Status Shape::Delete() { return slide_.shapes().Delete(*this); }

}  // namespace tabulyx::office::presentation
