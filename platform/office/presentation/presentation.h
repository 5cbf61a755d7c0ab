// A presentation: its design (the built-in one or a design template's),
// its slide size, its slides and what its window has selected. Saved as a
// .pptx file by pptx_writer.h.
//
//   std::unique_ptr<Presentation> deck;
//   Presentation::New(deck);                        // or NewFromTemplate(u"/t/brand.potx", deck)
//   Slide* slide = nullptr;
//   deck->slides().Add(1, kLayoutTitleOnly, &slide);
//   slide->shapes().Item(1)->text_frame()->TextRange().SetText(u"Total sample");
//   Shape& box = slide->shapes().AddTextbox(TextOrientation::Horizontal, 20, 60, 226, 45);
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/presentation/design_package.h"
#include "platform/office/presentation/slide.h"

namespace tabulyx::office::presentation {

// The layouts the Parts' renderers ask for (PpSlideLayout).
inline constexpr int kLayoutTitle = 1;
inline constexpr int kLayoutTitleOnly = 11;
inline constexpr int kLayoutObject = 16;

class Presentation;

// What the presentation's window has selected.
class Selection {
 public:
  enum class Kind { None, Slides, Shapes, Text };
  Kind kind() const { return kind_; }
  const Slide* slide() const { return slide_; }
  const Shape* shape() const { return shape_; }
  void Unselect() { Set(Kind::None, nullptr, nullptr); }
  void Set(Kind kind, const Slide* slide, const Shape* shape) {
    kind_ = kind;
    slide_ = slide;
    shape_ = shape;
  }

 private:
  Kind kind_ = Kind::None;
  const Slide* slide_ = nullptr;
  const Shape* shape_ = nullptr;
};

class PageSetup {
 public:
  explicit PageSetup(double width, double height) : width_(width), height_(height) {}
  double SlideWidth() const { return width_; }
  double SlideHeight() const { return height_; }
  // Refused outside PowerPoint's 1 to 4032 points (56 inches).
  Status SetSlideWidth(double points);
  Status SetSlideHeight(double points);

 private:
  double width_;
  double height_;
};

class Slides {
 public:
  explicit Slides(Presentation& presentation) : presentation_(presentation) {}
  Slides(const Slides&) = delete;
  Slides& operator=(const Slides&) = delete;

  int Count() const { return static_cast<int>(slides_.size()); }
  // 1-based; null outside 1 to Count.
  Slide* Item(int index);
  const Slide* Item(int index) const;
  // A new slide at `index` (1 to Count + 1) with the design's layout for
  // `layout` (kLayoutTitle, kLayoutTitleOnly, kLayoutObject, ...; see
  // DesignPackage::LayoutFor). Refused: an index out of range, a layout
  // number the engine does not know.
  Status Add(int index, int layout, Slide** added = nullptr);
  // Removes the slide at `index` (Slides.Range(index).Delete).
  Status Delete(int index);
  int IndexOf(const Slide& slide) const;

 private:
  friend class Presentation;
  Presentation& presentation_;
  std::vector<std::unique_ptr<Slide>> slides_;
  std::uint32_t next_id_ = 256;
};

class Presentation {
 public:
  // A presentation of the built-in design.
  static Status New(std::unique_ptr<Presentation>& out);
  // An untitled copy of a design template (.potx, .pptx, ...): its
  // design, slide size and own slides. Refused, naming the file: a file
  // that cannot be read, a legacy .pot/.ppt file, a file that is not a
  // presentation.
  static Status NewFromTemplate(std::u16string_view path, std::unique_ptr<Presentation>& out);
  // The same from the template's bytes.
  static Status NewFromDesign(std::string bytes, std::unique_ptr<Presentation>& out);

  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  PageSetup& page_setup() { return page_setup_; }
  const PageSetup& page_setup() const { return page_setup_; }
  Slides& slides() { return slides_; }
  const Slides& slides() const { return slides_; }
  Selection& selection() { return selection_; }
  const DesignPackage& design() const { return design_; }

 private:
  explicit Presentation(DesignPackage design);

  DesignPackage design_;
  PageSetup page_setup_;
  Slides slides_{*this};
  Selection selection_;
};

}  // namespace tabulyx::office::presentation
