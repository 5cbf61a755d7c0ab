// Handlers of an axis and of what it holds: sub-axes, headings, elements and their styles.
#pragma once
#include <memory>
#include <string_view>

#include "document/axis.h"
#include "document/handler.h"

namespace tabulyx::document {

// "Axis": name and label; links its headings at its end tag (LoadFailure 2017).
class AxisHandler final : public Handler {
 public:
  AxisHandler(LoadState& state, Axis& axis, const xml::SaxAttributes& attributes);
  std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) override;
  void End() override;

 private:
  LoadState& state_;
  Axis& axis_;
};

// "Heading" of AxisHeadings: its name.
class AxisHeadingHandler final : public Handler {
 public:
  AxisHeadingHandler(LoadState& state, AxisHeading& heading, const xml::SaxAttributes& attributes);
};

// "Element": its attributes (LoadFailure 2019 for a bad Type or flag), sub-elements and style.
class ElementHandler final : public Handler {
 public:
  ElementHandler(LoadState& state, Element& element, const xml::SaxAttributes& attributes);
  std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) override;

 private:
  LoadState& state_;
  Element& element_;
};

// "Style" of an element: its picture (LoadFailure 2019 for a bad ImagePosition).
class StyleHandler final : public Handler {
 public:
  StyleHandler(LoadState& state, Style& style, const xml::SaxAttributes& attributes);
};

// "Heading" of ElementHeadings or SubElementHeadings (LoadFailure 2019 for a bad flag).
class ElementHeadingHandler final : public Handler {
 public:
  ElementHeadingHandler(LoadState& state, ElementHeading& heading, const xml::SaxAttributes& attributes);
  std::unique_ptr<Handler> Child(std::u16string_view name, const xml::SaxAttributes& attributes) override;

 private:
  LoadState& state_;
  ElementHeading& heading_;
};

// The handler of an "Axes" or "SubAxes" collection filling `axes`.
std::unique_ptr<Handler> MakeAxesHandler(LoadState& state, NamedList<Axis>& axes);

}  // namespace tabulyx::document
