// Charts placed in the document.
#include "word/word_charts.h"

#include "platform/office/wordprocessing/inline_shapes.h"
#include "platform/office/wordprocessing/selection.h"
#include "word/bookmark_places.h"

namespace tabulyx::word {
namespace {

namespace wp = office::wordprocessing;

constexpr std::int32_t kRed = 255;

}  // namespace

WordCharts::WordCharts(RenderContext& context) : context_(context), settings_(ChartSettingsOf(*context.properties)) {}

void WordCharts::CreateNewChart(xml::Node table) {
  if (!context_.chart_can_be_created) return;
  excel::EmbeddedChartTable charted;
  charted.table = table;
  charted.settings = &settings_;
  charted.exporter = context_.exporter;
  charted.words = context_.words.charts;
  const excel::EmbeddedChartsResult result =
      excel::RenderEmbeddedCharts(charted, [this](excel::EmbeddedChartTarget* target) { return InsertChart(target); });
  // A chart that failed on the way stays as far as it got; only an object
  // that cannot be made stops the charts.
  if (result.insertion_failure) context_.chart_can_be_created = false;
}

office::Status WordCharts::InsertChart(excel::EmbeddedChartTarget* target) {
  wp::Document& doc = *context_.document;
  wp::Selection& sel = doc.selection();
  if (context_.application) context_.application->screen_updating = false;
  // Room after the insertion point, marked for the point to move to.
  SelectBookmark(doc, kExport);
  sel.MoveDown(wp::Unit::Paragraph, 1);
  for (int i = 0; i < 3; ++i) (void)sel.TypeParagraph();
  (void)doc.AddBookmark(kTmpMark, sel.range());
  SelectBookmark(doc, kExport);

  wp::InlineChart* chart = nullptr;
  const office::Status added = wp::AddChart(doc, kExcelChartClass, sel.range(), &chart);
  if (!added.ok()) {
    (void)sel.TypeParagraph();
    wp::FontChange red;
    red.color = kRed;
    (void)sel.ApplyFont(red);
    (void)sel.TypeText(context_.words.chart_error);
    (void)sel.TypeParagraph();
    wp::FontChange automatic;
    automatic.color = wp::kColorAutomatic;
    (void)sel.ApplyFont(automatic);
    AddBookmarkOn(doc, kExport, kTmpMark);
    return added;
  }
  target->chart = &chart->chart->chart;
  target->datasheet = &chart->chart->datasheet();
  AddBookmarkOn(doc, kExport, kTmpMark);
  return {};
}

}  // namespace tabulyx::word
