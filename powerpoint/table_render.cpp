// The render loop: the presentation, its title slide, the slides of each
// table in the order asked, and the template's own slides removed.
#include "powerpoint/table_render.h"

#include <string>

#include "excel/charts/chart_settings.h"
#include "excel/charts/embedded_charts.h"
#include "excel/text_with_breaks.h"
#include "platform/activation/activation.h"
#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/auto_fit.h"
#include "platform/ui/progress.h"
#include "platform/xml/subtree_stream.h"
#include "powerpoint/render_errors.h"
#include "powerpoint/title_font_size.h"
#include "tables_xml/table_count.h"

namespace tabulyx::powerpoint {
namespace {

// How the table layout of a slide's worksheet differs from a table sheet's.
excel::LayoutRules SlideLayoutRules() {
  excel::LayoutRules rules;
  rules.class_name = u"CTableRender";
  rules.centred_in_columns = kVisibleTableColumns;
  rules.variable_label_falls_back_to_other = true;
  rules.net_looks_required = true;
  rules.page_setup = false;
  return rules;
}

excel::ExcelEnvironment SlideLayoutEnvironment(excel::DocumentWordLookup words) {
  excel::ExcelEnvironment env;
  env.document_word = std::move(words);
  env.auto_fit_column = [](office::spreadsheet::Worksheet& sheet, int column) {
    (void)office::spreadsheet::AutoFitColumns(sheet, column, column);
  };
  return env;
}

// The number before the first "." of a version text ("16.0": 16).
int MajorVersion(const std::u16string& version) {
  int major = 0;
  for (char16_t c : version) {
    if (c < u'0' || c > u'9') break;
    major = major * 10 + (c - u'0');
  }
  return major;
}

}  // namespace

TableRender::TableRender(std::u16string_view properties_xml, excel::ExportCallbacks& exporter,
                         office::powerpoint::Application& application, excel::DocumentWordLookup words)
    : settings_(ReadPowerPointSettings(properties_xml)),
      exporter_(exporter),
      application_(application),
      layout_(settings_.layout, SlideLayoutRules(), exporter, SlideLayoutEnvironment(std::move(words))) {}

template <class Step>
void TableRender::Attempt(Step step) {
  try {
    step();
  } catch (const script::ScriptError& error) {
    if (!pending_) pending_ = error;
  }
}

void TableRender::SetExcelQuiet(bool quiet) {
  excel_.display_alerts = !quiet;
  excel_.interactive = !quiet;
  excel_.screen_updating = !quiet;
}

void TableRender::Start(office::presentation::Presentation& deck) {
  // A design template's own slides stay until the end, then go.
  kept_slides_ = deck.slides().Count();
  // Embedded objects are activated only in the normal view.
  if (office::powerpoint::DocumentWindow* window = application_.ActiveWindow())
    window->SetViewType(office::powerpoint::kViewNormal);
  // The tables and charts are Excel's objects: without Excel there is nothing to show.
  com::CLSID excel;
  if (com::Failed(activation::ClsidFromProgId(u"Excel.Application", &excel)))
    RaiseRenderError(u"Render", u"Failed to create Excel Application");
  frames_.emplace(application_, deck, settings_, exporter_);
}

void TableRender::Render(std::u16string_view tables_xml) {
  office::powerpoint::Presentation* active = application_.ActivePresentation();
  if (!active) RaiseRenderError(u"Render", u"Invalid object");
  bool document = false;
  std::u16string document_description, data_set_description;
  // Counted only for someone watching: it costs a pass over the text.
  const size_t total_tables = ui::ProgressShown() ? tables_xml::CountTables(tables_xml) : 0;
  const std::vector<xml::SubtreePath> paths = {
      {"Document", true}, {"Document/DataSet", true}, {"Document/Tables/Table", false}};
  const xml::ParseResult parsed = xml::ReadSubtrees(tables_xml, paths, [&](size_t path, const xml::Document& doc) {
    const xml::Node node = doc.DocumentElement();
    if (path == 0) {
      document = true;
      document_description = node.AttributeOr("Description");
      layout_.ApplyReportLocale(node);
      Start(active->document());
    } else if (path == 1) {
      data_set_description = node.AttributeOr("Description");
    } else {
      ui::ReportProgress(u"Writing table", table_index_ + 1, total_tables);
      RenderTable(node);
    }
  }, xml::SubtreeReading::ParseAhead);  // making the slides costs more than the parse
  if (!parsed) RaiseRenderError(u"Render", u"Failed to load table XML: " + com::Widen(parsed.Describe()));
  // Any other root is not a report: nothing of it was rendered.
  if (!document) RaiseRenderError(u"Render", u"Failed to load table XML: the root element is not Document");
  Finish(settings_.display_title_slide, data_set_description, document_description);
  if (pending_) throw *pending_;
}

void TableRender::RenderTable(xml::Node table) {
  ++table_index_;
  TableTitle title;
  bool titled = false;
  Attempt([&] {
    title = TitleOf(table, exporter_);
    titled = true;
  });
  if (!titled) return;
  const auto table_slide = [&] { Attempt([&] { RenderTableSlide(table, title); }); };
  const auto charts = [&] { Attempt([&] { RenderCharts(table, title); }); };
  switch (settings_.display_option) {
    case DisplayOption::kTableOnly: table_slide(); break;
    case DisplayOption::kTableAndChart: table_slide(); charts(); break;
    case DisplayOption::kChartAndTable: charts(); table_slide(); break;
    case DisplayOption::kChartOnly: charts(); break;
  }
}

void TableRender::RenderTableSlide(xml::Node table, const TableTitle& title) {
  const ObjectSlide made = frames_->AddObjectSlide(table, title, kTablePadding);
  office::presentation::Shape* shape = nullptr;
  Require(made.slide->shapes().AddOLEObject(made.area.left, made.area.top, made.area.width, made.area.height,
                                            u"Excel.Sheet", false, &shape),
          u"CreateTableObject");
  if (!shape || !shape->OLEFormat())
    RaiseRenderError(u"CreateTableObject", u"Creation of Excel worksheet object failed");
  office::presentation::OleObject& object = *shape->OLEFormat();
  made.slide->Select();
  object.Activate();
  SetExcelQuiet(true);
  object.SetDisplayGridlines(false);
  layout_.LayOutTable(table, object.Object().worksheet(0));
  SetExcelQuiet(false);
  made.slide->Select();
  // The object keeps what it shows only once activated again and closed.
  object.Activate();
  object.Close();
}

void TableRender::RenderCharts(xml::Node table, const TableTitle& title) {
  if (!IsCharted(table)) return;
  // The object being filled, finished when the next one is made and after the last.
  office::presentation::Slide* open_slide = nullptr;
  office::presentation::OleObject* open_object = nullptr;
  const auto finish = [&] {
    if (!open_object) return;
    SetExcelQuiet(false);
    open_slide->Select();
    // The chart is kept as made only once activated again and closed.
    open_object->Activate();
    open_object->Close();
    open_object = nullptr;
  };
  const excel::NewEmbeddedChart new_chart = [&](excel::EmbeddedChartTarget* target) -> office::Status {
    finish();
    const ObjectSlide made = frames_->AddObjectSlide(table, title, kChartPadding);
    office::presentation::Shape* shape = nullptr;
    Require(made.slide->shapes().AddOLEObject(made.area.left, made.area.top, made.area.width, made.area.height,
                                              u"Excel.Chart", false, &shape),
            u"CreateChartingObject");
    if (!shape || !shape->OLEFormat() || !shape->OLEFormat()->Chart())
      RaiseRenderError(u"CreateChartingObject", u"Creation of Excel charting object failed");
    open_slide = made.slide;
    open_object = shape->OLEFormat();
    SetExcelQuiet(true);
    target->chart = open_object->Chart();
    target->datasheet = &open_object->Object().worksheet(0);
    return {};
  };
  // The slide title names the table: a chart of the whole table needs no title of its own.
  const excel::EmbeddedChartTable charted{table, &settings_.layout, &exporter_, nullptr, /*title_table_chart=*/false,
                                          layout_.words()};
  excel::EmbeddedChartsResult result = excel::RenderEmbeddedCharts(charted, new_chart);
  finish();
  if (result.error) throw *result.error;
  if (result.charts == 0) frames_->AddNoChartSlide(title, layout_.words().no_chart);
}

bool TableRender::IsCharted(xml::Node table) const {
  if (!table.AttributeEquals("IsPopulated", "true") || !table.SelectSingleNode("CellItems/CellItem")) return false;
  return excel::ReadChartSettings(table, settings_.layout).has_value();
}

void TableRender::Finish(bool title_slide, const std::u16string& data_set, const std::u16string& document) {
  office::presentation::Presentation& deck = frames_->deck();
  // The title slide comes first, after the template's own slides that are
  // about to go; made now, it has the data set's description wherever the
  // report gives it.
  if (title_slide) {
    Attempt([&] {
      frames_->AddTitleSlide(kept_slides_ + 1, excel::TextWithBreaks(data_set, exporter_), excel::TextWithBreaks(document, exporter_));
    });
  }
  if (!settings_.template_file_name.empty()) {
    for (int i = 0; i < kept_slides_; ++i) Attempt([&] { Require(deck.slides().Delete(1), u"Render"); });
  }
  if (office::presentation::Slide* first = deck.slides().Item(1)) first->Select();
  // Excel 2000 ended by itself once released; later ones are told to.
  if (MajorVersion(office::excel::Application::Version()) > 9) excel_.Quit();
}

}  // namespace tabulyx::powerpoint
