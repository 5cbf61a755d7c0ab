// The HTML export's pages, by layout.
#include "html/report_pages.h"

#include <algorithm>
#include <filesystem>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/fs/replacing_file.h"
#include "platform/fs/streamed_file.h"
#include "platform/fs/output_transaction.h"
#include "platform/parallel/ordered_work.h"
#include "platform/ui/progress.h"

namespace tabulyx::html {
namespace {

enum Layout : std::int32_t { kSingleDocument = 0, kTableOfContents = 1, kFrames = 2 };
enum DisplayOption : std::int32_t { kTableOnly = 0, kTableAndChart = 1, kChartAndTable = 2, kChartOnly = 3 };

constexpr char16_t kContentsPage[] = u"ContentsPage.htm";

std::u16string Decimal(std::int64_t n) { return com::Widen(std::to_string(n)); }

// Everything one render needs while it writes pages.
class ReportWriter {
 public:
  // The files folder follows the Destination setting; without one, a page
  // written to a file keeps its pictures and sub-pages beside it.
  ReportWriter(const document::Document& doc, const RenderSettings& settings, const ReportPagesServices& services,
               const PageTarget& target)
      : doc_(doc), settings_(settings), services_(services),
        files_(FilesFolderOf(settings.destination.empty() && !target.text ? target.path : settings.destination)) {}

  HtmlStatus Run(const PageTarget& target) {
    if (!settings_.table_name.empty()) {
      const document::Table* table = doc_.tables.Find(settings_.table_name);
      if (!table) return HtmlError{com::E_FAIL, kMsgMissingTable, {settings_.table_name}};
      tables_.push_back(table);
    } else {
      for (const auto& table : doc_.tables) tables_.push_back(&table);
    }
    top_text_ = String(kStrTop);
    // The pages that link others are published after everything they link,
    // the contents page before the frameset that shows it.
    const bool frames = Layout() == kFrames && !settings_.output_body_only;
    if (frames) {
      if (auto failure = WriteSubPage(kContentsPage, [&](PageWriter& w) { WriteFramesBody(w); }, kLinksOthers))
        return failure;
      if (auto failure = WritePage(target, false, false, [&](PageWriter& w) { WriteFrameset(w); }, kLinksOthers))
        return failure;
    } else {
      if (auto failure = WritePage(target, false, !settings_.output_body_only, [&](PageWriter& w) { WriteMainBody(w); },
                                   kLinksOthers))
        return failure;
    }
    if (Layout() != kSingleDocument) return WriteTablePages();
    return std::nullopt;
  }

 private:
  std::int32_t Layout() const { return settings_.layout_style; }
  bool TocInEffect() const { return settings_.include_toc && settings_.table_name.empty(); }
  std::u16string String(std::uint32_t id) const {
    return services_.load_string ? services_.load_string(id) : std::u16string();
  }

  // Whether a page links the report's other files.
  enum Links : bool { kLinksNothing = false, kLinksOthers = true };

  // Writes one page through a writer to its target: a file is streamed to a
  // temporary file that replaces the target only when the page is complete
  // (within an export, once the export is). The body's own failures (a grid
  // that cannot be written) come before the writer's.
  HtmlStatus WritePage(const PageTarget& target, bool sub_page, bool skeleton,
                       const std::function<void(PageWriter&)>& body, Links links = kLinksNothing) {
    xml::StringSink text_sink;
    FileSink file_sink;
    if (!target.text) {
      if (com::HRESULT hr = file_sink.file.Open(target.path, true, !sub_page); com::Failed(hr))
        return HtmlError{hr, kMsgCannotCreateOutput, {target.path}};
      if (links == kLinksOthers) file_sink.file.PublishAfterOthers();
    }
    xml::XmlSink& sink = target.text ? static_cast<xml::XmlSink&>(text_sink) : file_sink;
    PageWriter w(sink, settings_, sub_page);
    WriteSkeleton(w, skeleton, [&] { body(w); });
    if (failure_) return failure_;
    if (auto failure = w.Finish()) {
      // A file that could not take the page (a full disk) is named.
      if (com::Failed(file_sink.failure)) return HtmlError{file_sink.failure, kMsgCannotCreateOutput, {target.path}};
      return failure;
    }
    if (target.text) {
      *target.text = com::Widen(text_sink.Utf8());
      return std::nullopt;
    }
    if (com::HRESULT hr = file_sink.file.Commit(); com::Failed(hr))
      return HtmlError{hr, kMsgCannotCreateOutput, {target.path}};
    return std::nullopt;
  }

  // The page around what `body` writes: the html, head and body elements
  // when `skeleton`.
  void WriteSkeleton(PageWriter& w, bool skeleton, const std::function<void()>& body) {
    if (skeleton) {
      w.StartElement("html");
      WriteHead(w, true);
      w.StartElement("body");
    }
    body();
    if (skeleton) {
      w.EndElement("body");
      w.EndElement("html");
    }
  }

  // The writer's output going into a file that replaces the page's target:
  // a large page goes to the disk on a thread of its own as it is written.
  struct FileSink : xml::XmlSink {
    fs::StreamedFile file;
    com::HRESULT failure = com::S_OK;
    com::HRESULT Write(std::string_view bytes) override {
      const com::HRESULT hr = file.Write(bytes);
      if (com::Failed(hr)) failure = hr;
      return hr;
    }
  };

  // The files folder is made when the first sub-page or picture needs it,
  // in the output's folder: a folder that has gone meanwhile is not made
  // again.
  // A folder this export made goes again when the export fails.
  HtmlStatus CreateFilesFolder() {
    if (files_created_) return std::nullopt;
    std::error_code ec;
    const bool made = std::filesystem::create_directory(com::Narrow(files_.path), ec);
    if (ec || !fs::IsDirectory(files_.path))
      return HtmlError{com::HresultFromWin32(com::win32::ERROR_PATH_NOT_FOUND), kMsgCannotCreateFolder, {files_.path}};
    if (made) fs::NoteCreated(files_.path);
    files_created_ = true;
    return std::nullopt;
  }

  HtmlStatus WriteSubPage(const std::u16string& file, const std::function<void(PageWriter&)>& body,
                          Links links = kLinksNothing) {
    if (auto failure = CreateFilesFolder()) return failure;
    return WritePage(PageTarget{fs::Join(files_.path, file), nullptr}, true, true, body, links);
  }

  void WriteHead(PageWriter& w, bool with_sheet) {
    w.StartElement("head");
    w.StartElement("meta");
    w.Attribute("http-equiv", std::u16string_view(u"Content-Type"));
    w.Attribute("content", std::u16string_view(u"text/html; charset=utf-8"));
    w.EndElement("meta");
    if (with_sheet) {
      if (settings_.embed_css) {
        w.StartElement("style");
        w.Attribute("type", std::u16string_view(u"text/css"));
        w.Comment(services_.sheet_text);
        w.EndElement("style");
      } else {
        const std::u16string& sheet = settings_.custom_css.empty() ? settings_.css_location : settings_.custom_css;
        w.StartElement("link");
        w.Attribute("rel", std::u16string_view(u"stylesheet"));
        w.Attribute("href", (w.sub_page() ? u"../" : u"") + EscapeSpaces(sheet));
        w.Attribute("type", std::u16string_view(u"text/css"));
        w.EndElement("link");
      }
    }
    w.EndElement("head");
  }

  void WriteFrameset(PageWriter& w) {
    w.StartElement("html");
    WriteHead(w, false);
    const std::u16string contents_link = EscapeSpaces(files_.name) + u"/" + kContentsPage;
    w.StartElement("frameset");
    w.Attribute("COLS", std::u16string_view(u"20%,80%"));
    w.StartElement("frame");
    w.Attribute("src", contents_link);
    w.EndElement("frame");
    w.StartElement("frame");
    // A report without tables names no page: the frame stays empty.
    const std::u16string first = doc_.tables.empty() ? std::u16string() : TableFileName(doc_.tables[0].name);
    w.Attribute("src", first.empty() ? std::u16string() : files_.name + u"/" + first + u".htm");
    w.Attribute("Name", std::u16string_view(u"Table"));
    w.EndElement("frame");
    // Inside the frameset, after its frames: the one place an HTML parser
    // takes the alternative content without a parse error.
    w.StartElement("noframes");
    w.Text(u"You are not using a frames-aware browser.", TextMode::kPlain);
    w.StartElement("br");
    w.EndElement("br");
    w.Text(u"Click ", TextMode::kPlain);
    w.StartElement("A");
    w.Attribute("href", contents_link);
    w.Text(u"here", TextMode::kPlain);
    w.EndElement("A");
    w.Text(u" for a table of contents.", TextMode::kPlain);
    w.EndElement("noframes");
    w.EndElement("frameset");
    w.EndElement("html");
  }

  void WriteMainBody(PageWriter& w) {
    switch (Layout()) {
      case kTableOfContents:
        OneCellTable(w, [&] {
          if (settings_.include_title_block) {
            WriteLogo(w);
            if (settings_.display_title) WriteTitle(w);
          }
        });
        WriteContents(w);
        return;
      case kFrames:  // body only: what the contents page holds
        WriteFramesBody(w);
        return;
      default:
        break;
    }
    w.StartElement("A");
    w.Attribute("NAME", std::u16string_view(u"Top"));
    w.EndElement("A");
    if (settings_.include_title_block) {
      OneCellTable(w, [&] {
        WriteLogo(w);
        if (settings_.display_title) WriteTitle(w);
      });
    }
    const bool contents = tables_.size() >= 2 && TocInEffect();
    if (contents) WriteContents(w);
    WriteTableSections(w, contents);
  }

  // A table of the single document with the rule that separates it from
  // what comes before.
  HtmlStatus WriteTableSection(PageWriter& w, size_t i, bool contents) {
    if (contents || i > 0) {
      if (settings_.printing_page_break) WritePageBreak(w);
      w.StartElement("HR");
      w.Attribute("align", std::u16string_view(u"left"));
      w.Attribute("width", std::u16string_view(u"100%"));
      w.Attribute("size", std::u16string_view(u"2"));
      w.EndElement("HR");
    }
    return WriteTableContent(w, *tables_[i]);
  }

  // Tables written on a worker thread, to be spliced in or saved in turn:
  // the fragment of a run of tables, or their pages, up to a failure.
  struct WrittenTables {
    std::string bytes;
    std::vector<std::string> pages;
    xml::XmlWriter::FragmentEnd end;
    HtmlStatus failure;
  };

  // Large reports spend most of their writing time in the grids, which
  // depend on nothing but their own table: they are written on every core,
  // each into memory, and go into the page in order. Charts are drawn in
  // turn (their pictures are numbered files the component writes).
  unsigned TableThreads() const {
    const bool charts = services_.write_charts && settings_.display_option != kTableOnly;
    return charts ? 1 : parallel::WorkerThreads();
  }

  // Tables go to the workers in runs, so that a report of thousands of small
  // tables does not cost thousands of hand-overs between threads, while
  // every worker still gets several runs and what waits in memory stays small.
  struct TableRuns {
    size_t length = 1;
    size_t count = 0;
    size_t First(size_t run) const { return run * length; }
    size_t End(size_t run, size_t tables) const { return std::min(tables, (run + 1) * length); }
  };
  TableRuns RunsOf(unsigned threads) const {
    TableRuns runs;
    // On one thread (charts) a table a run: progress and stops come sooner.
    runs.length = threads <= 1 ? 1 : std::clamp<size_t>(tables_.size() / (size_t{threads} * 8), 1, 32);
    runs.count = (tables_.size() + runs.length - 1) / runs.length;
    return runs;
  }

  void WriteTableSections(PageWriter& w, bool contents) {
    const PageWriter::Position at = w.FragmentPosition();
    const unsigned threads = TableThreads();
    const TableRuns runs = RunsOf(threads);
    auto write_run = [&](PageWriter& writer, size_t run) {
      HtmlStatus failure;
      for (size_t i = runs.First(run); i < runs.End(run, tables_.size()) && !failure; ++i)
        failure = WriteTableSection(writer, i, contents);
      return failure;
    };
    parallel::RunInOrder<WrittenTables>(
        runs.count, threads,
        [&](size_t run) {
          xml::StringSink sink;
          PageWriter part(sink, settings_, w.sub_page(), at);
          WrittenTables written;
          written.failure = write_run(part, run);
          if (auto failure = part.Finish(); failure && !written.failure) written.failure = failure;
          written.end = part.fragment_end();
          written.bytes = sink.Take();
          return written;
        },
        [&](size_t run, WrittenTables& written) {
          if (written.failure) {
            failure_ = written.failure;
          } else if (w.FragmentPosition() == at) {
            w.AppendFragment(written.bytes, written.end, at);
          } else {
            // The tables before left the page in another state than the
            // fragment assumed (they ended in text): these are written here.
            failure_ = write_run(w, run);
          }
          if (!failure_) ReportTablesDone(runs.End(run, tables_.size()));
          return !failure_;
        });
  }

  // The contents and frames layouts: a page per table in the files folder.
  HtmlStatus WriteTablePages() {
    if (tables_.empty()) return std::nullopt;
    if (auto failure = CreateFilesFolder()) return failure;
    const unsigned threads = TableThreads();
    const TableRuns runs = RunsOf(threads);
    HtmlStatus failure;
    parallel::RunInOrder<WrittenTables>(
        runs.count, threads,
        [&](size_t run) {
          WrittenTables written;
          for (size_t i = runs.First(run); i < runs.End(run, tables_.size()) && !written.failure; ++i) {
            xml::StringSink sink;
            PageWriter w(sink, settings_, true);
            WriteSkeleton(w, true, [&] {
              OneCellTable(w, [&] { WriteLogo(w); });
              written.failure = WriteTableContent(w, *tables_[i]);
            });
            if (!written.failure) written.failure = w.Finish();
            if (!written.failure) written.pages.push_back(sink.Take());
          }
          return written;
        },
        [&](size_t run, WrittenTables& written) {
          // The pages before a failing table are saved, as when written one by one.
          for (size_t k = 0; k < written.pages.size() && !failure; ++k)
            failure = SavePage(TablePagePath(*tables_[runs.First(run) + k]), written.pages[k]);
          if (!failure) failure = written.failure;
          if (!failure) ReportTablesDone(runs.End(run, tables_.size()));
          return !failure;
        });
    return failure;
  }

  // Progress, on the calling thread as the tables go into their pages in
  // turn; also where a requested stop is noticed.
  void ReportTablesDone(size_t done) const { ui::ReportProgress(u"Writing table", done, tables_.size()); }

  std::u16string TablePagePath(const document::Table& table) const {
    return fs::Join(files_.path, TableFileName(table.name) + u".htm");
  }

  // A sub-page written whole into its file.
  static HtmlStatus SavePage(const std::u16string& path, std::string_view bytes) {
    fs::ReplacingFile file;
    com::HRESULT hr = file.Open(path, true, false);
    if (com::Succeeded(hr)) hr = file.Write(bytes);
    if (com::Succeeded(hr)) hr = file.Commit();
    if (com::Failed(hr)) return HtmlError{hr, kMsgCannotCreateOutput, {path}};
    return std::nullopt;
  }

  void WriteFramesBody(PageWriter& w) {
    w.StartElement("table");
    for (auto [name, value] : {std::pair{"width", u"1024"}, {"height", u"100%"}, {"align", u"left"},
                               {"valign", u"top"}, {"border", u"0"}, {"cellpadding", u"0"}, {"cellspacing", u"0"}})
      w.Attribute(name, std::u16string_view(value));
    w.StartElement("tr");
    w.StartElement("td");
    w.Attribute("align", std::u16string_view(u"left"));
    w.Attribute("valign", std::u16string_view(u"top"));
    if (settings_.display_title) WriteTitle(w);
    WriteContents(w);
    w.EndElement("td");
    w.EndElement("tr");
    w.EndElement("table");
  }

  // A full-width table with one cell holding what `content` writes.
  void OneCellTable(PageWriter& w, const std::function<void()>& content) {
    w.StartElement("table");
    w.Attribute("width", std::u16string_view(u"100%"));
    w.StartElement("tr");
    w.StartElement("td");
    content();
    w.EndElement("td");
    w.EndElement("tr");
    w.EndElement("table");
  }

  void WriteLogo(PageWriter& w) {
    if (!settings_.display_logo) return;
    w.StartElement("img");
    w.Attribute("align", std::u16string_view(u"right"));
    w.Attribute("class", std::u16string_view(u"TableLogo"));
    w.Attribute("src", std::u16string_view(w.sub_page() ? u"../logo.png" : u"logo.png"));
    w.EndElement("img");
  }

  // The descriptions are formatted text: their mark-up formats the title
  // rather than standing in it as literal tags.
  void WriteTitle(PageWriter& w) {
    if (doc_.data_set) {
      w.StartElement("H1");
      w.Attribute("class", std::u16string_view(u"SurveyName"));
      w.Text(doc_.data_set->description, TextMode::kMarkup);
      w.EndElement("H1");
    }
    w.StartElement("H1");
    w.Attribute("class", std::u16string_view(u"SurveyDescription"));
    w.Text(doc_.description, TextMode::kMarkup);
    w.EndElement("H1");
  }

  void WriteContents(PageWriter& w) {
    w.StartElement("table");
    w.StartElement("tr");
    w.Cell(0, 1, 1, u"Annotation", u"", String(kStrContents));
    w.EndElement("tr");
    w.EndElement("table");

    w.StartElement("table");
    w.Attribute("cellpadding", std::u16string_view(u"0"));
    w.Attribute("cellspacing", std::u16string_view(u"0"));
    w.StartElement("tr");
    w.Cell(0, 1, 1, u"TableOfContentsTitle", u"", u"");
    w.Cell(0, 1, 1, u"TableOfContentsTitle", u"", String(kStrTableDescription));
    w.Cell(0, 1, 1, u"TableOfContentsTitle", u"", String(kStrFilterDescription));
    w.Cell(0, 1, 1, u"TableOfContentsTitle", u"", String(kStrBase));
    w.EndElement("tr");
    std::int64_t number = 0;
    for (const document::Table* table : tables_) {
      const std::u16string link = ContentsLink(w, *table);
      w.StartElement("tr");
      LinkCell(w, link, Decimal(++number), TextMode::kPlain);
      LinkCell(w, link, table->description, TextMode::kMarkup);
      w.StartElement("td");
      w.Attribute("class", std::u16string_view(u"TableOfContents"));
      bool first = true;
      for (const auto& filter : table->filters) {
        if (!first) w.Text(u"<B> AND</B><BR/>", TextMode::kMarkup);
        first = false;
        if (!filter.description.empty()) w.Text(filter.description, TextMode::kMarkup);
        else w.Text(filter.expression, TextMode::kPlain);
      }
      w.EndElement("td");
      w.Cell(0, 1, 1, u"TableOfContents", u"", table->base);
      w.EndElement("tr");
    }
    w.EndElement("table");
  }

  std::u16string ContentsLink(const PageWriter& w, const document::Table& table) const {
    if (Layout() == kSingleDocument) return u"#" + std::u16string(table.name);
    std::u16string page = TableFileName(table.name) + u".htm";
    return w.sub_page() ? page : files_.name + u"/" + page;
  }

  void LinkCell(PageWriter& w, const std::u16string& link, std::u16string_view text, TextMode mode) {
    w.StartElement("td");
    w.Attribute("class", std::u16string_view(u"TableOfContents"));
    w.StartElement("A");
    w.Attribute("HREF", link);
    if (Layout() == kFrames) w.Attribute("TARGET", std::u16string_view(u"Table"));
    w.Text(text, mode);
    w.EndElement("A");
    w.EndElement("td");
  }

  // One table's part of a page. Runs on worker threads when no charts are
  // drawn: it reads only the document, the settings and top_text_.
  HtmlStatus WriteTableContent(PageWriter& w, const document::Table& table) {
    const std::int32_t option = settings_.display_option;
    HtmlStatus failure;
    if (Layout() == kSingleDocument) {
      w.StartElement("A");
      w.Attribute("NAME", table.name);
      w.EndElement("A");
    }
    if (option == kChartAndTable || option == kChartOnly) failure = WriteCharts(w, table);
    if (option != kChartOnly && !failure) {
      if (settings_.display_annotations) {
        WriteAnnotations(w, table, 0, u"Header");
        Break(w);
        if (services_.write_grid) failure = services_.write_grid(table, w);
        Break(w);
        WriteAnnotations(w, table, 4, u"Footer");
      } else {
        if (services_.write_grid) failure = services_.write_grid(table, w);
        Break(w);
      }
    }
    if (option == kTableAndChart && !failure) failure = WriteCharts(w, table);
    if (Layout() == kSingleDocument) {
      w.StartElement("A");
      w.Attribute("class", std::u16string_view(u"TopLink"));
      w.Attribute("HREF", std::u16string_view(u"#Top"));
      w.Text(top_text_, TextMode::kPlain);
      w.EndElement("A");
    }
    return failure;
  }

  HtmlStatus WriteCharts(PageWriter& w, const document::Table& table) {
    if (!services_.write_charts) return std::nullopt;
    const PictureFolder pictures{files_, [this] { return CreateFilesFolder(); }};
    return services_.write_charts(table, w, pictures);
  }

  static void Break(PageWriter& w) {
    w.StartElement("br");
    w.EndElement("br");
  }

  // Header (first = 0) or footer (first = 4) annotations: title, left,
  // centre and right, by their place in the document.
  void WriteAnnotations(PageWriter& w, const document::Table& table, size_t first, const std::u16string& kind) {
    std::u16string_view text[4];
    for (size_t i = 0; i < 4 && first + i < table.annotations.size(); ++i) text[i] = table.annotations[first + i].text;
    if (text[0].empty() && text[1].empty() && text[2].empty() && text[3].empty()) return;
    w.StartElement("table");
    w.Attribute("width", std::u16string_view(u"100%"));
    w.Attribute("cellpadding", std::u16string_view(u"0"));
    w.Attribute("cellspacing", std::u16string_view(u"0"));
    if (!text[0].empty()) {
      w.StartElement("tr");
      w.Cell(kCellMarkup | kCellSpaceWhenEmpty, 3, 1, u"Annotation Title" + kind, u"", text[0]);
      w.EndElement("tr");
    }
    const bool left = !text[1].empty(), centre = !text[2].empty(), right = !text[3].empty();
    if (left || centre || right) {
      w.StartElement("tr");
      if (left || (centre && right)) w.Cell(kCellMarkup | kCellSpaceWhenEmpty, 1, 1, u"Annotation Left" + kind, u"", text[1]);
      if (centre) w.Cell(kCellMarkup | kCellSpaceWhenEmpty, 1, 1, u"Annotation Center" + kind, u"", text[2]);
      if (right || (left && centre)) w.Cell(kCellMarkup | kCellSpaceWhenEmpty, 1, 1, u"Annotation Right" + kind, u"", text[3]);
      w.EndElement("tr");
    }
    w.EndElement("table");
  }

  const document::Document& doc_;
  const RenderSettings& settings_;
  const ReportPagesServices& services_;
  const FilesFolder files_;
  std::vector<const document::Table*> tables_;
  std::u16string top_text_;  // the link back to the top, read once
  bool files_created_ = false;
  HtmlStatus failure_;
};

}  // namespace

FilesFolder FilesFolderOf(std::u16string_view destination) {
  std::u16string title = fs::FileTitle(destination);
  const size_t dot = title.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) title.resize(dot);
  FilesFolder folder;
  folder.name = title + u"_files";
  const std::u16string parent = fs::FolderPart(destination);
  folder.path = parent.empty() ? folder.name : fs::Join(parent, folder.name);
  return folder;
}

std::u16string TableFileName(std::u16string_view table_name) {
  std::u16string name(table_name);
  for (char16_t& c : name) {
    if (c == u'/' || c == u'\\') c = u'_';
  }
  return name;
}

void WritePageBreak(PageWriter& w) {
  // A declaration browsers honour when printing.
  w.StartElement("P");
  w.Attribute("style", std::u16string_view(u"page-break-before: always"));
  w.EndElement("P");
}

std::u16string EscapeSpaces(std::u16string_view link) {
  std::u16string out;
  out.reserve(link.size());
  for (char16_t c : link) {
    if (c == u' ') out += u"%20";
    else out += c;
  }
  return out;
}

HtmlStatus WriteReport(const document::Document& doc, const RenderSettings& settings,
                       const ReportPagesServices& services, const PageTarget& target) {
  return ReportWriter(doc, settings, services, target).Run(target);
}

}  // namespace tabulyx::html
