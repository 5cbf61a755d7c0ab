// Chart structures (per element, per variable, per table), their data and
// titles, and the pictures in the page.
#include "html/charts/chart_writer.h"

#include <optional>
#include <vector>

#include "document/formatted_text.h"
#include "html/charts/chart_base.h"
#include "html/charts/chart_value.h"
#include "html/charts/chart_variables.h"
#include "html/charts/table_chart_settings.h"
#include "html/grid_layout.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"

namespace tabulyx::html {
namespace {

// Values of settings_.display_option; Picture and Run compare them to decide where page breaks go
// around the pictures.
enum DisplayOption : std::int32_t { kTableAndChart = 1, kChartAndTable = 2, kChartOnly = 3 };

// More series than this are left out of a chart.
constexpr size_t kMaxSeries = 256;
// Marks an axis with no variable at that place: Value reads it as position 0, and texts fall back
// to the frequency string or a blank label.
constexpr std::int32_t kNone = -1;

// "a (b)" when b is not empty.
std::u16string WithParenthesis(std::u16string text, const char16_t* open, const std::u16string& inner,
                               const char16_t* close) {
  // An empty inner leaves the text unchanged, so no empty brackets appear; e.g. (u"Age", u" ( ",
  // u"", u" )") gives "Age", and inner u"Region" gives "Age ( Region )".
  if (inner.empty()) return text;
  return text + open + inner + close;
}

// The series elements and categories of one chart, as element headings of
// the series and category axes (kNone: the axis has no variable there).
struct ChartData {
  std::vector<std::int32_t> series;
  std::vector<std::int32_t> categories;
};

// Draws every chart of one table in one pass: Run resolves the settings, then Build draws the
// category charts and, only if they raised no failure, the special charts. failure_ stops every
// later chart and is what Run returns, and n_ numbers the pictures written.
class TableCharts {
 public:
  // Member order matters here: layout_ is built before side_ and top_, which read its side and top
  // parts, and frequency_ after load_string_, which String uses.
  TableCharts(const document::Document& doc, const document::Table& table, PageWriter& w,
              const PictureFolder& pictures, const std::function<std::u16string(std::uint32_t)>& load_string)
      : doc_(doc), table_(table), w_(w), settings_(w.settings()), pictures_(pictures), load_string_(load_string),
        layout_(LayoutGrid(table, settings_)), side_(layout_.side, settings_), top_(layout_.top, settings_),
        series_axis_(settings_.rows_as_series ? side_ : top_),
        category_axis_(settings_.rows_as_series ? top_ : side_),
        frequency_(String(kStrFrequency)) {}

  HtmlStatus Run() {
    // Profile tables and tables without values get neither charts nor notes, and the empty status
    // means no failure.
    if (table_.is_profile || !table_.HasValues()) return std::nullopt;
    chart_ = ResolveTableChartSettings(table_, settings_);
    if (chart_.type == kNoChartType) return std::nullopt;
    // One cell item is chosen for all charts of the table; single-valued series elements use item
    // 0 instead.
    chart_item_ = ChartCellItemIndex(table_, chart_, settings_);
    Build(chart_.category_structure, false);
    // Special charts are built only when the category charts raised no failure.
    if (!failure_) Build(chart_.special_structure, true);
    // When charts come before the table, a break follows the last picture; n_ > 1 means at least
    // one picture was written, as n_ starts at 1 and Picture raises it.
    if (!failure_ && settings_.printing_page_break && settings_.display_option == kChartAndTable && n_ > 1)
      WritePageBreak(w_);
    return failure_;
  }

 private:
  using Variable = const ChartVariable*;

  // Without a loader every string is empty, so frequency_ and the notes then have no text.
  std::u16string String(std::uint32_t id) const { return load_string_ ? load_string_(id) : std::u16string(); }

  // Any structure value other than the three handled draws nothing.
  void Build(std::int32_t structure, bool special) {
    switch (structure) {
      case kPerElement: return ForEachPair([&](Variable s, Variable c) { PerElement(s, c, special); });
      case kPerVariable: return ForEachPair([&](Variable s, Variable c) { PerVariable(s, c, special); });
      case kPerTable: return PerTable(special);
      default: return;
    }
  }

  // Every side variable (or once without) with every top variable (or once
  // without), as series and category variables.
  template <class Visit>
  void ForEachPair(const Visit& visit) {
    // Each list holds at least one entry (nullptr when the axis has no variables), so e.g. 2 side
    // and 0 top variables give two visits, each with a null top.
    std::vector<Variable> side = Variables(side_), top = Variables(top_);
    for (Variable s : side) {
      for (Variable t : top) {
        if (failure_) return;
        // The swap makes visit always receive (series, category) whichever axis holds the series.
        if (settings_.rows_as_series) visit(s, t);
        else visit(t, s);
      }
    }
  }

  // The pointers refer into side_ or top_, which live as long as this object.
  static std::vector<Variable> Variables(const ChartAxis& axis) {
    std::vector<Variable> list;
    for (const ChartVariable& v : axis.variables()) list.push_back(&v);
    if (list.empty()) list.push_back(nullptr);
    return list;
  }

  // ---- per element ----

  void PerElement(Variable series, Variable category, bool special) {
    // With no series variable the category pass draws one chart of the frequency; the special pass
    // draws nothing, as special elements belong to series variables.
    if (!series) {
      // Without series elements there is one category chart only.
      if (!special) ElementChart(nullptr, kNone, category);
      return;
    }
    // One chart per element of the series variable; e.g. three categories give three charts.
    for (std::int32_t e : special ? series->specials : series->categories) {
      if (failure_) return;
      ElementChart(series, e, category);
    }
  }

  void ElementChart(Variable series, std::int32_t e, Variable category) {
    // No chart and no note when there is no category variable or it has no categories.
    if (!category || category->categories.empty()) return;
    const auto& categories = category->categories;
    // A single-valued element is read through cell item 0 and keeps its own decimals.
    const bool single = e != kNone && series_axis_.IsSingleValue(e);
    const size_t item = single ? 0 : chart_item_;
    std::u16string name = e != kNone ? series_axis_.ElementText(e) : frequency_;
    bool base_added = false;
    if (settings_.display_last_category_base && series && !series->bases.empty()) {
      // Only the last category and the first base of the series variable are used; e.g. categories
      // {4,5,6} and bases {9} read the base at element 9, category 6.
      const std::int32_t c = categories.back(), b = series->bases.front();
      // The first cell item is taken when either element is single-valued, else a count item; no
      // such item means no base.
      if (auto base_item = BaseCellItemIndex(table_, category_axis_.IsSingleValue(c) || series_axis_.IsSingleValue(b))) {
        const std::string_view base = Value(b, c, *base_item);
        if (!base.empty()) {
          // E.g. name "Male", category text "Total" and base "120" give "Male (Total : 120)".
          name += u" (" + category_axis_.ElementText(c) + u" : " + com::Widen(base) + u")";
          base_added = true;
        }
      }
    }
    const Texts texts = TextsOf(series, category);
    CChartBase chart;
    if (!Create(chart, chart_.type)) return;
    // Pie titles have two lines: the category variable with its context, then the series variable
    // and element name with its context.
    if (IsPieChart(chart_.type)) {
      std::u16string title = WithParenthesis(texts.category, u": ( ", texts.category_path, u" )");
      title += u"\n";
      title += series ? texts.series + u": " + name : frequency_;
      title = WithParenthesis(std::move(title), u": ( ", texts.series_path, u" )");
      if (!Check(chart, chart.SetTitle(title)) || !Check(chart, chart.SetLegend(true, chart::kLegendRight))) return;
    } else {
      const std::int32_t decimals = Decimals(e, item, single);
      // Each Check stops the chain at the first component failure, leaving failure_ set for Run to
      // return.
      if (!Check(chart, chart.SetTitle(WithParenthesis(texts.series, u" ( ", texts.category_path, u" )"))) ||
          !Check(chart, chart.SetCategoryAxisTitle(
                            WithParenthesis(texts.category, u": ( ", texts.series_path, u" )"))) ||
          !Check(chart, chart.SetValueAxisTitle(single ? series_axis_.ElementText(e) : ItemName(item))) ||
          !Check(chart, chart.SetNumberFormat(IsPercent(item) && !single, settings_.format_percentage_axes,
                                              decimals)) ||
          !Check(chart, base_added ? chart.SetLegend(true, chart::kLegendBottom)
                                   : chart.SetLegend(!single, chart::kLegendRight)))
        return;
    }
    std::vector<std::u16string> labels;
    std::vector<double> values;
    for (std::int32_t c : categories) {
      labels.push_back(category_axis_.ElementText(c));
      // Each category gives one label and one number parsed from the cell text in the document's
      // locale.
      values.push_back(Number(Value(e, c, item)));
    }
    if (!Check(chart, chart.AddSeries(name, labels, values))) return;
    Picture(chart);
  }

  // ---- per variable ----

  void PerVariable(Variable series, Variable category, bool special) {
    // Special charts without a series variable are skipped silently.
    if (special && !series) return;  // special charts need series elements
    const std::vector<std::int32_t> none{kNone};
    // With no series variable the single kNone entry draws one frequency series.
    const std::vector<std::int32_t>& elements = series ? (special ? series->specials : series->categories) : none;
    // A variable without elements of the kind wanted gives a note instead of a chart.
    if (series && elements.empty()) return NoSuitableElements(series_axis_, *series);
    if (category && category->categories.empty()) return NoSuitableElements(category_axis_, *category);
    // Without a category variable the values stand at the single position
    // of that axis, drawn as one unnamed category.
    const std::vector<std::int32_t> categories = category ? category->categories : none;
    // The preview always draws clustered bars, titled by the category variable alone, without a
    // legend, with bases in the category labels.
    const bool preview = chart_.type == kVariablePreview;
    std::vector<std::u16string> labels;
    for (std::int32_t c : categories) {
      std::u16string label = c != kNone ? category_axis_.ElementText(c) : u" ";
      // The label base is the first base element's value at this category, e.g. "Young (80)".
      if (preview && series && !series->bases.empty()) {
        const std::int32_t b = series->bases.front();
        const bool single = (c != kNone && category_axis_.IsSingleValue(c)) || series_axis_.IsSingleValue(b);
        if (auto base_item = BaseCellItemIndex(table_, single)) {
          const std::string_view base = Value(b, c, *base_item);
          if (!base.empty()) label += u" (" + com::Widen(base) + u")";
        }
      }
      labels.push_back(std::move(label));
    }
    // elements is never empty here: either the empty case returned above or it holds kNone.
    const std::int32_t first = elements.front();
    // The value axis title and number format follow the first element only; each series below
    // still picks its own cell item.
    const bool single = first != kNone && series_axis_.IsSingleValue(first);
    const size_t item = single ? 0 : chart_item_;
    CChartBase chart;
    if (!Create(chart, preview ? chart::kBarClustered : chart_.type)) return;
    const Texts texts = TextsOf(series, category);
    if (preview) {
      if (!Check(chart, chart.SetTitle(texts.category)) || !Check(chart, chart.SetLegend(false, chart::kLegendRight)))
        return;
    } else if (!Check(chart, chart.SetTitle(WithParenthesis(texts.series, u" ( ", texts.category_path, u" )"))) ||
               !Check(chart, chart.SetCategoryAxisTitle(
                                 WithParenthesis(texts.category, u": ( ", texts.series_path, u" )"))) ||
               !Check(chart, chart.SetValueAxisTitle(single ? std::u16string() : ItemName(item))) ||
               !Check(chart, chart.SetLegend(true, chart::kLegendRight))) {
      return;
    }
    if (!Check(chart, chart.SetNumberFormat(IsPercent(item) && !single, settings_.format_percentage_axes,
                                            Decimals(first, item, single))))
      return;
    // Series beyond kMaxSeries are dropped without a note.
    for (size_t i = 0; i < elements.size() && i < kMaxSeries; ++i) {
      const std::int32_t s = elements[i];
      const size_t own_item = s != kNone && series_axis_.IsSingleValue(s) ? 0 : chart_item_;
      std::u16string name = s != kNone ? series_axis_.ElementText(s) : frequency_;
      // The series base is the value of this element at the category variable's first base
      // element.
      if (settings_.display_series_base && s != kNone && category && !category->bases.empty()) {
        const std::int32_t b = category->bases.front();
        if (auto base_item =
                BaseCellItemIndex(table_, series_axis_.IsSingleValue(s) || category_axis_.IsSingleValue(b))) {
          const std::string_view base = Value(s, b, *base_item);
          if (!base.empty()) name += u" (" + com::Widen(base) + u")";
        }
      }
      std::vector<double> values;
      for (std::int32_t c : categories) values.push_back(Number(Value(s, c, own_item)));
      if (!Check(chart, chart.AddSeries(name, labels, values))) return;
    }
    Picture(chart);
  }

  // The variable's name goes where the message names the variable, its
  // context (when nested) where it names the chart.
  void NoSuitableElements(const ChartAxis& axis, const ChartVariable& variable) {
    const std::u16string path = axis.ContextPath(variable.heading);
    const std::u16string name(axis.heading(variable.heading).axis_heading->name);
    std::u16string text = String(kStrNoSuitableElements);
    // The first "%s" gets the variable name and the second the context path in quotes; an empty
    // path stays empty.
    const std::u16string inserts[] = {name, path.empty() ? path : u"'" + path + u"'"};
    size_t next = 0;
    // At most two placeholders are replaced; any later "%s" stays as written.
    for (size_t at = text.find(u"%s"); at != std::u16string::npos && next < 2; at = text.find(u"%s", at)) {
      text.replace(at, 2, inserts[next]);
      // Searching resumes after the inserted text, so a "%s" inside a name is left alone.
      at += inserts[next++].size();
    }
    Note(text);
  }

  // ---- per table ----

  void PerTable(bool special) {
    // One chart joins the elements of all series variables as series and of all category variables
    // as categories, in axis order.
    const auto& series_variables = series_axis_.variables();
    const auto& category_variables = category_axis_.variables();
    if (special && series_variables.empty()) return;  // special charts need series elements
    std::vector<std::int32_t> series, categories;
    for (const ChartVariable& v : series_variables) {
      const auto& elements = special ? v.specials : v.categories;
      series.insert(series.end(), elements.begin(), elements.end());
    }
    for (const ChartVariable& v : category_variables)
      categories.insert(categories.end(), v.categories.begin(), v.categories.end());
    // A note replaces the chart when an axis has variables but none of them has elements of the
    // wanted kind.
    if ((!series_variables.empty() && series.empty()) || (!category_variables.empty() && categories.empty()))
      return Note(String(special ? kStrNoSpecialChart : kStrNoCategoryChart));
    // Empty axes get one kNone entry, drawn as a frequency series or a blank category.
    if (series.empty()) series.push_back(kNone);
    if (categories.empty()) categories.push_back(kNone);
    std::vector<std::u16string> labels;
    for (std::int32_t c : categories) labels.push_back(c != kNone ? category_axis_.NestedElementText(c) : u" ");
    const std::int32_t first = series.front();
    const bool single = first != kNone && series_axis_.IsSingleValue(first);
    const size_t item = single ? 0 : chart_item_;
    CChartBase chart;
    if (!Create(chart, chart_.type)) return;
    // The category axis is titled only when exactly one category variable exists.
    const std::u16string axis_title =
        category_variables.size() == 1 ? category_axis_.VariableText(category_variables[0].heading) : u"";
    if (!Check(chart, chart.SetTitle(document::PlainText(table_.description))) ||
        !Check(chart, chart.SetCategoryAxisTitle(axis_title)) ||
        !Check(chart, chart.SetValueAxisTitle(single ? std::u16string() : ItemName(item))) ||
        !Check(chart, chart.SetNumberFormat(IsPercent(item) && !single, settings_.format_percentage_axes,
                                            Decimals(first, item, single))) ||
        !Check(chart, chart.SetLegend(true, chart::kLegendRight)))
      return;
    // As in PerVariable, series past kMaxSeries are dropped.
    for (size_t i = 0; i < series.size() && i < kMaxSeries; ++i) {
      const std::int32_t s = series[i];
      const size_t own_item = s != kNone && series_axis_.IsSingleValue(s) ? 0 : chart_item_;
      std::vector<double> values;
      for (std::int32_t c : categories) values.push_back(Number(Value(s, c, own_item)));
      if (!Check(chart, chart.AddSeries(s != kNone ? series_axis_.NestedElementText(s) : frequency_, labels, values)))
        return;
    }
    Picture(chart);
  }

  // ---- shared parts ----

  struct Texts {
    std::u16string series, series_path, category, category_path;
  };

  // A missing variable is named by the frequency string and has no context path.
  Texts TextsOf(Variable series, Variable category) const {
    Texts t;
    t.series = series ? series_axis_.VariableText(series->heading) : frequency_;
    t.series_path = series ? series_axis_.ContextPath(series->heading) : u"";
    t.category = category ? category_axis_.VariableText(category->heading) : frequency_;
    t.category_path = category ? category_axis_.ContextPath(category->heading) : u"";
    return t;
  }

  // The value text of series element s at category c (kNone: the single
  // position of an axis without a variable there) for cell item `item`.
  std::string_view Value(std::int32_t s, std::int32_t c, size_t item) const {
    // A negative position yields empty text, which the chart receives as whatever ChartValue makes
    // of empty text.
    const std::int32_t series = s != kNone ? series_axis_.Position(s) : 0;
    const std::int32_t category = c != kNone ? category_axis_.Position(c) : 0;
    if (series < 0 || category < 0) return {};
    // With rows as series, series positions are rows and category positions columns; otherwise the
    // reverse.
    const auto row = static_cast<size_t>(settings_.rows_as_series ? series : category);
    const auto column = static_cast<size_t>(settings_.rows_as_series ? category : series);
    return table_.Value(row, column, item);
  }

  double Number(std::string_view text) const { return ChartValue(text, doc_.locale_id); }

  const document::CellItem& Item(size_t item) const { return table_.DisplayCellItems()[item]; }
  std::u16string ItemName(size_t item) const { return std::u16string(document::NameOf(Item(item).type)); }
  bool IsPercent(size_t item) const { return document::IsPercentage(Item(item).type); }

  // The element's own decimals when set (or when it is single-valued), else
  // the cell item's.
  std::int32_t Decimals(std::int32_t e, size_t item, bool single) const {
    // E.g. an element with decimals -1 that is not single-valued falls back to the item's
    // decimals, while a single-valued one returns -1 as it stands.
    if (e != kNone) {
      const std::int32_t own = series_axis_.heading(e).element()->decimals;
      if (own >= 0 || single) return own;
    }
    return Item(item).decimals;
  }

  bool Create(CChartBase& chart, std::int32_t type) {
    const com::HRESULT hr = chart.Create(type);
    // An unregistered component class gets its own error, without a chart title; other failures go
    // through Check.
    if (hr == com::REGDB_E_CLASSNOTREG) {
      failure_ = HtmlError{hr, kMsgNoChartComponent, {}};
      return false;
    }
    return Check(chart, hr);
  }

  // False (with the failure kept) when the component failed.
  bool Check(const CChartBase& chart, com::HRESULT hr) {
    if (com::Succeeded(hr)) return true;
    // The failure keeps the chart title, the table name and the component's error info.
    failure_ = HtmlError{hr, kMsgChartFailed, {chart.title(), std::u16string(table_.name)}, com::GetErrorInfo()};
    return false;
  }

  void Picture(CChartBase& chart) {
    // The chart is fitted before export so the picture has its final size.
    chart.FitSize();
    // A failure to create the folder is kept in failure_ and stops the picture.
    if ((failure_ = pictures_.create())) return;
    // The file name is the table's file name, an underscore, the picture number and ".gif", e.g.
    // suffix "_1.gif" for the first.
    const std::u16string file = TableFileName(table_.name) + u"_" + com::Widen(std::to_string(n_)) + u".gif";
    if (!Check(chart, chart.ExportPicture(pictures_.folder.path + u"/" + file))) return;
    std::u16string src;
    // A set image location is prefixed as is; sub pages refer to the file by name alone; other
    // pages go through the folder name.
    if (!settings_.chart_image_location.empty()) src = settings_.chart_image_location + file;
    else if (w_.sub_page()) src = file;
    else src = pictures_.folder.name + u"/" + file;
    const std::int32_t option = settings_.display_option;
    // With the table first, a break precedes every picture; with charts first or only, it precedes
    // the second and later pictures.
    if (settings_.printing_page_break &&
        (option == kTableAndChart || ((option == kChartAndTable || option == kChartOnly) && n_ > 1)))
      WritePageBreak(w_);
    w_.StartElement("img");
    w_.Attribute("class", std::u16string_view(u"TableImage"));
    w_.Attribute("src", EscapeSpaces(src));
    // Readers that cannot show the picture get its title.
    w_.Attribute("alt", chart.title());
    w_.EndElement("img");
    for (int i = 0; i < 2; ++i) {
      w_.StartElement("br");
      w_.EndElement("br");
    }
    // Counts written pictures, giving the next file number and the page break checks.
    ++n_;
  }

  // A br, a full-width table with one "Annotation" cell holding the text in
  // italics, and a br.
  void Note(const std::u16string& text) {
    // The note is framed by line breaks like the pictures, so it takes the place a chart would
    // have had.
    w_.StartElement("br");
    w_.EndElement("br");
    w_.StartElement("table");
    w_.Attribute("width", std::u16string_view(u"100%"));
    w_.StartElement("tr");
    w_.StartElement("td");
    w_.Attribute("class", std::u16string_view(u"Annotation"));
    w_.StartElement("i");
    w_.Text(text, TextMode::kMarkup);
    w_.EndElement("i");
    w_.EndElement("td");
    w_.EndElement("tr");
    w_.EndElement("table");
    w_.StartElement("br");
    w_.EndElement("br");
  }

  const document::Document& doc_;
  const document::Table& table_;
  PageWriter& w_;
  const RenderSettings& settings_;
  const PictureFolder& pictures_;
  const std::function<std::u16string(std::uint32_t)>& load_string_;
  const GridLayout layout_;
  const ChartAxis side_;
  const ChartAxis top_;
  const ChartAxis& series_axis_;
  const ChartAxis& category_axis_;
  const std::u16string frequency_;
  TableChartSettings chart_;
  // Index into the table's display cell items, set once in Run.
  size_t chart_item_ = 0;
  // Starts at 1, so it is the number of the next picture, not the count written.
  std::int32_t n_ = 1;
  // Once set, no further chart is built, and Run returns it.
  HtmlStatus failure_;
};

}  // namespace

HtmlStatus WriteCharts(const document::Document& doc, const document::Table& table, PageWriter& w,
                       const PictureFolder& pictures, const std::function<std::u16string(std::uint32_t)>& load_string) {
  // A fresh object per table, so picture numbers and failures never carry over between tables.
  return TableCharts(doc, table, w, pictures, load_string).Run();
}

}  // namespace tabulyx::html
