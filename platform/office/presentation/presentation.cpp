/*
 * Builds presentations from a design package, either the built-in design's bytes or a design
 * template file, and keeps their slides and slide size. Each of the design's own slides becomes a
 * kept slide, and slides added later take ids numbered above the highest id the design used.
 * Slides holds its slides in a vector that is addressed from 1, picks the design's layout for a
 * PowerPoint layout number when adding, and clears the window's selection before removing a
 * selected slide. PageSetup refuses any slide side outside 1 to 4032 points.
 */
#include "platform/office/presentation/presentation.h"

#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"

namespace tabulyx::office::presentation {
namespace {

constexpr double kMaxSlideSide = 4032;  // points: 56 inches

Status CheckSide(double points, const char* what) {
  // Both bounds are inclusive, so 1 and 4032 pass while 0.5 and 4033 fail; a NaN fails both
  // comparisons and is refused as well.
  if (points >= 1 && points <= kMaxSlideSide) return {};
  return Status::Failure(com::E_INVALIDARG, std::string("PageSetup.") + what + ": " + std::to_string(points) +
                                                " is outside the slide sizes PowerPoint offers (1 to 4032 points)");
}

}  // namespace

Status PageSetup::SetSlideWidth(double points) {
  TABULYX_RETURN_IF_FAILED(CheckSide(points, "SlideWidth"));
  width_ = points;
  return {};
}

Status PageSetup::SetSlideHeight(double points) {
  TABULYX_RETURN_IF_FAILED(CheckSide(points, "SlideHeight"));
  height_ = points;
  return {};
}

// Index 1 maps to slides_[0], and 0, a negative index or Count + 1 give null instead of reading
// past the vector.
Slide* Slides::Item(int index) {
  return index >= 1 && index <= Count() ? slides_[static_cast<size_t>(index - 1)].get() : nullptr;
}

const Slide* Slides::Item(int index) const {
  return index >= 1 && index <= Count() ? slides_[static_cast<size_t>(index - 1)].get() : nullptr;
}

// Slides are compared by address, so this finds that very object; the result is 0 when the slide
// is not in this list.
int Slides::IndexOf(const Slide& slide) const {
  for (size_t i = 0; i < slides_.size(); ++i) {
    if (slides_[i].get() == &slide) return static_cast<int>(i) + 1;
  }
  return 0;
}

Status Slides::Add(int index, int layout, Slide** added) {
  if (added) *added = nullptr;
  // Count + 1 is accepted so a slide can be appended at the end: with 3 slides, indexes 1 to 4
  // pass.
  if (index < 1 || index > Count() + 1) {
    return Status::Failure(com::E_INVALIDARG, "Slides.Add: the index " + std::to_string(index) +
                                                  " is out of range (1 to " + std::to_string(Count() + 1) + ")");
  }
  const std::string_view type = LayoutTypeOf(layout);
  // An empty type means LayoutTypeOf maps this number to no layout.
  if (type.empty()) {
    return Status::Failure(com::E_INVALIDARG,
                           "Slides.Add: the layout " + std::to_string(layout) + " is not one the engine offers");
  }
  const DesignPackage& design = presentation_.design();
  const SlideLayoutDesign* chosen = design.LayoutFor(type);
  // A null layout is refused here rather than dereferenced when the slide is built.
  if (!chosen) return Status::Failure(com::E_FAIL, "Slides.Add: the design has no layouts");
  // The counter only grows, so an id freed by a delete is never handed out again.
  auto slide = std::make_unique<Slide>(presentation_, next_id_++, *chosen, design.text_font_size);
  Slide* made = slide.get();
  slides_.insert(slides_.begin() + (index - 1), std::move(slide));
  if (added) *added = made;
  return {};
}

Status Slides::Delete(int index) {
  if (index < 1 || index > Count()) {
    return Status::Failure(com::E_INVALIDARG, "Slides.Range: the index " + std::to_string(index) +
                                                  " is out of range (1 to " + std::to_string(Count()) + ")");
  }
  Selection& selection = presentation_.selection();
  // The selection is cleared before the erase so it never points at the destroyed slide.
  if (selection.slide() == Item(index)) selection.Unselect();
  slides_.erase(slides_.begin() + (index - 1));
  return {};
}

Presentation::Presentation(DesignPackage design)
    : design_(std::move(design)), page_setup_(design_.slide_width, design_.slide_height) {
  // Starting at 255 makes the first new id at least 256; a template with slide ids 256 and 300
  // sets the next id to 301.
  std::uint32_t highest = 255;
  for (const DesignSlide& kept : design_.slides) {
    slides_.slides_.push_back(std::make_unique<Slide>(*this, kept));
    highest = std::max(highest, kept.slide_id);
  }
  slides_.next_id_ = highest + 1;
}

Status Presentation::NewFromDesign(std::string bytes, std::unique_ptr<Presentation>& out) {
  DesignPackage design;
  TABULYX_RETURN_IF_FAILED(ReadDesignPackage(std::move(bytes), design));
  out.reset(new Presentation(std::move(design)));
  return {};
}

Status Presentation::New(std::unique_ptr<Presentation>& out) { return NewFromDesign(BuiltInDesignBytes(), out); }

Status Presentation::NewFromTemplate(std::u16string_view path, std::unique_ptr<Presentation>& out) {
  const std::string shown = com::Narrow(path);
  std::string bytes;
  // Every read failure is reported as file not found, with the path narrowed for the message.
  if (!fs::ReadFile(path, bytes)) {
    return Status::Failure(com::HresultFromWin32(com::win32::ERROR_FILE_NOT_FOUND),
                           "The design template \"" + shown + "\" cannot be read");
  }
  Status made = NewFromDesign(std::move(bytes), out);
  if (!made.ok()) {
    // The reader's code is kept and the template's name is put before its message.
    return Status::Failure(made.code(), "The design template \"" + shown + "\" cannot be used: " + made.message());
  }
  return {};
}

}  // namespace tabulyx::office::presentation
