// Pictures of worksheet ranges: where columns and rows fall, how far text
// runs over its neighbours, and what the pixels show (fills, borders,
// merged areas, text, the transparent rest), decoded from the PNG.
#include "platform/office/cellpicture/cell_picture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/office/cellpicture/cell_grid.h"
#include "platform/office/cellpicture/png_encoder.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::cellpicture {
namespace {

using spreadsheet::BorderLine;
using spreadsheet::CellRange;
using spreadsheet::FormatChange;

// A decoded picture whose pixels the test reads.
class Picture {
 public:
  explicit Picture(const std::string& png) : png_(png) {
    surface_ = cairo_image_surface_create_from_png_stream(&Picture::Read, this);
  }
  ~Picture() { cairo_surface_destroy(surface_); }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  // 0xAARRGGBB (premultiplied, as cairo keeps it).
  std::uint32_t At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface_) + x * 4);
  }
  // Pixels of the rectangle that are neither white nor transparent.
  int Inked(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += At(x, y) != 0xFFFFFFFFu && At(x, y) != 0;
    }
    return count;
  }

 private:
  static cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    Picture* self = static_cast<Picture*>(closure);
    if (self->at_ + length > self->png_.size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(self->png_.data() + self->at_, length, data);
    self->at_ += length;
    return CAIRO_STATUS_SUCCESS;
  }
  std::string png_;
  size_t at_ = 0;
  cairo_surface_t* surface_;
};

class CellPictureTest : public ::testing::Test {
 protected:
  CellPictureTest() {
    EXPECT_TRUE(book.AddWorksheet("Sheet1", &sheet).ok());
  }
  // The picture of the sheet's shown range at one pixel a point.
  std::string Draw(double width, double height, bool gridlines = false) {
    CellPictureOptions options{.width = width, .height = height, .pixels_per_point = 1, .gridlines = gridlines};
    std::string png;
    Status drawn = DrawCellPicture(*sheet, ShownRange(*sheet), options, png);
    EXPECT_TRUE(drawn.ok()) << drawn.message();
    return png;
  }
  spreadsheet::Workbook book;
  spreadsheet::Worksheet* sheet = nullptr;
};

TEST_F(CellPictureTest, TheGridFollowsColumnWidthsAndRowHeights) {
  ASSERT_TRUE(sheet->SetColumnWidth(2, 2, 16).ok());  // 117 pixels
  ASSERT_TRUE(sheet->SetRowHeight(2, 2, 30).ok());
  const CellGrid grid(*sheet, {1, 1, 3, 3});
  EXPECT_EQ(grid.Left(2), 48);
  EXPECT_EQ(grid.Right(2), 48 + 117 * 0.75);
  EXPECT_EQ(grid.width(), 48 + 117 * 0.75 + 48);
  EXPECT_EQ(grid.Top(3), 12.75 + 30);
  EXPECT_EQ(grid.height(), 12.75 + 30 + 12.75);
  EXPECT_EQ(ShownRange(*sheet), CellRange::Cell(1, 1));
  ASSERT_TRUE(sheet->SetText(4, 3, "x").ok());
  EXPECT_EQ(ShownRange(*sheet), (CellRange{1, 1, 4, 3}));
}

TEST_F(CellPictureTest, TextRunsOverEmptyNeighboursInTheDirectionItIsAligned) {
  ASSERT_TRUE(sheet->SetText(1, 1, "stop"));
  ASSERT_TRUE(sheet->SetText(1, 6, "stop"));
  ASSERT_TRUE(sheet->Merge({1, 5, 2, 5}).ok());
  const CellRange range{1, 1, 2, 8};
  struct Case {
    int row, column;
    bool left, right;
    int first, last;
  };
  const Case cases[] = {
      {1, 3, false, true, 3, 4},   // up to the merged area
      {1, 3, true, false, 2, 3},   // back to the text in A1
      {1, 3, true, true, 2, 4},
      {1, 7, false, true, 7, 8},   // up to the edge of the range
      {2, 2, true, true, 1, 4},
  };
  for (const Case& c : cases) {
    const TextSpan span = OverflowSpan(*sheet, range, c.row, c.column, c.left, c.right);
    EXPECT_EQ(span.first_column, c.first) << c.row << "," << c.column;
    EXPECT_EQ(span.last_column, c.last) << c.row << "," << c.column;
  }
}

TEST_F(CellPictureTest, FillsBordersAndTextShowWhereTheCellsAre) {
  ASSERT_TRUE(sheet->SetText(1, 1, "Total"));
  ASSERT_TRUE(sheet->SetNumber(2, 2, 0.25));
  ASSERT_TRUE(sheet->Format({2, 2, 2, 2}, FormatChange{.number_format = "0%", .fill = 0xFF0000}).ok());
  ASSERT_TRUE(sheet->Format({3, 1, 3, 1}, FormatChange{.bottom = BorderLine::Thin}).ok());
  const Picture picture(Draw(200, 100));
  ASSERT_EQ(picture.width(), 200);
  ASSERT_EQ(picture.height(), 100);
  EXPECT_GT(picture.Inked(0, 0, 48, 12), 20);      // "Total" in A1
  EXPECT_EQ(picture.At(50, 14), 0xFFFF0000u);      // B2's fill, left of its right-aligned text
  EXPECT_GT(picture.Inked(48, 13, 96, 25), 20);
  EXPECT_EQ(picture.At(20, 38), 0xFF000000u);      // A3's bottom border, on its last pixel row
  EXPECT_NE(picture.At(70, 38), 0xFF000000u);      // no border under B3
  EXPECT_EQ(picture.At(100, 5), 0u);               // past the shown range: transparent
  EXPECT_EQ(picture.At(20, 60), 0u);
}

TEST_F(CellPictureTest, AMergedAreaShowsItsOuterBordersAndOneTextOnly) {
  ASSERT_TRUE(sheet->SetText(1, 1, "Gender"));
  ASSERT_TRUE(sheet->Merge({1, 1, 1, 2}).ok());
  ASSERT_TRUE(sheet->Format({1, 1, 1, 2}, FormatChange{.horizontal = spreadsheet::HorizontalAlignment::Center,
                                                        .left = BorderLine::Thin, .right = BorderLine::Thin})
                  .ok());
  const Picture picture(Draw(96, 13));
  EXPECT_EQ(picture.At(0, 6), 0xFF000000u);
  EXPECT_EQ(picture.At(95, 6), 0xFF000000u);
  // The centred text sits across the inner edge, which has no line.
  EXPECT_GT(picture.Inked(30, 0, 66, 12), 20);
  EXPECT_EQ(picture.Inked(47, 0, 49, 2), 0);
}

TEST_F(CellPictureTest, NumbersTooWideForTheirColumnShowAsHashes) {
  ASSERT_TRUE(sheet->SetNumber(1, 1, 123456789012.0));
  ASSERT_TRUE(sheet->SetColumnWidth(1, 1, 2).ok());
  ASSERT_TRUE(sheet->SetText(1, 2, "x"));
  const std::string hashes = Draw(100, 20);
  ASSERT_TRUE(sheet->SetText(1, 1, "#"));
  ASSERT_TRUE(sheet->Format({1, 1, 1, 1}, FormatChange{.horizontal = spreadsheet::HorizontalAlignment::Right}).ok());
  EXPECT_EQ(hashes, Draw(100, 20));
}

// A cell shows its first 1,024 characters, as Excel does: the longest text
// a cell holds (wrapped in a narrow column) is drawn as quickly as those.
TEST_F(CellPictureTest, ACellShowsItsFirstThousandAndTwentyFourCharacters) {
  ASSERT_TRUE(sheet->Format({1, 1, 1, 1}, FormatChange{.wrap = true}).ok());
  const std::string start = "é" + std::string(1023, 'w');
  ASSERT_TRUE(sheet->SetText(1, 1, start + std::string(32767 - 1024, 'y')).ok());
  const std::string cut = Draw(60, 200);
  ASSERT_TRUE(sheet->SetText(1, 1, start).ok());
  EXPECT_EQ(cut, Draw(60, 200));
}

TEST_F(CellPictureTest, ARangeLargerThanThePictureIsScaledDownToFit) {
  ASSERT_TRUE(sheet->SetText(40, 20, "far"));
  const Picture picture(Draw(200, 100));
  // 20 columns of 48 points and 40 rows of 12.75 fit 200 x 100 at 0.196.
  EXPECT_NE(picture.At(1, 98), 0u);
  EXPECT_NE(picture.At(187, 50), 0u);
  EXPECT_EQ(picture.At(199, 50), 0u);
}

TEST_F(CellPictureTest, GridlinesAreDrawnOnlyWhenAsked) {
  ASSERT_TRUE(sheet->Format({2, 2, 2, 2}, FormatChange{.bold = true}).ok());
  ASSERT_TRUE(sheet->SetRowHeight(1, 2, 15).ok());
  EXPECT_EQ(Picture(Draw(96, 30)).Inked(0, 0, 96, 30), 0);
  EXPECT_GT(Picture(Draw(96, 30, true)).Inked(0, 0, 96, 30), 100);
}

TEST_F(CellPictureTest, TheSameSheetGivesTheSameBytesAndBadSizesAreRefused) {
  ASSERT_TRUE(sheet->SetText(1, 1, "Female 女性"));
  EXPECT_EQ(Draw(300, 50), Draw(300, 50));
  std::string png;
  EXPECT_FALSE(DrawCellPicture(*sheet, CellRange::Cell(1, 1), {.width = 0, .height = 10}, png).ok());
  EXPECT_FALSE(DrawCellPicture(*sheet, CellRange{2, 1, 1, 1}, {.width = 10, .height = 10}, png).ok());
}

// Pixels come back as drawn, partly transparent ones included, and the
// part of the picture not drawn is transparent.
TEST(PngEncoderTest, PixelsReadBackAndTheUndrawnRestIsTransparent) {
  const std::uint32_t drawn[2][3] = {{0xFFFF0000, 0x80400000, 0x00000000}, {0xFFFFFFFF, 0xFF000000, 0x40404040}};
  std::string png;
  ASSERT_TRUE(EncodePng(reinterpret_cast<const unsigned char*>(drawn), 3, 2, 12, 4, 4, png).ok());
  const Picture picture(png);
  ASSERT_EQ(picture.width(), 4);
  ASSERT_EQ(picture.height(), 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const std::uint32_t expected = x < 3 && y < 2 ? drawn[y][x] : 0;
      EXPECT_NEAR(static_cast<double>(picture.At(x, y) >> 24), static_cast<double>(expected >> 24), 0) << x << "," << y;
      for (int shift : {16, 8, 0}) {
        EXPECT_NEAR((picture.At(x, y) >> shift) & 0xFF, (expected >> shift) & 0xFF, 1) << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(EncodePng(reinterpret_cast<const unsigned char*>(drawn), 3, 2, 12, 0, 4, png).ok());
}

}  // namespace
}  // namespace tabulyx::office::cellpicture
