// The slide part of a slide made in the engine: its shape tree with the
// placeholders, text boxes and embedded objects, their places and texts.
#pragma once
#include <string>
#include <unordered_map>

#include "platform/office/presentation/slide.h"

namespace tabulyx::office::presentation {

// The relationships of an embedded object's slide part: a worksheet
// object's to the embedded package and to its picture, a chart object's to
// its chart part.
struct EmbeddedObjectParts {
  std::string package_relationship;
  std::string picture_relationship;
  std::string chart_relationship;
};

// `objects` holds the relationships of each embedded object of the slide.
std::string SlidePartXml(const Slide& slide, const std::unordered_map<const Shape*, EmbeddedObjectParts>& objects);

// DrawingML text: <a:p> elements of a text body (appended to `out`).
void AppendParagraphsXml(std::string& out, const TextBody& body);

}  // namespace tabulyx::office::presentation
