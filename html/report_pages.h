// The files of an HTML export and what stands around the grids: the page
// skeleton with its style sheet reference, the single-document, contents
// and frames layouts, the title block, the table of contents, annotations,
// page breaks and links back to the top.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "document/document.h"
#include "html/html_error.h"
#include "html/page_writer.h"
#include "html/render_settings.h"

namespace tabulyx::html {

// The files folder of a destination: its file name without extension
// followed by "_files" (name), in the destination's folder (path).
struct FilesFolder {
  std::u16string name;
  std::u16string path;
};
FilesFolder FilesFolderOf(std::u16string_view destination);

// The files folder as charts use it: where their pictures go, how links
// name it, and its creation when the first picture needs it.
struct PictureFolder {
  const FilesFolder& folder;
  std::function<HtmlStatus()> create;
};

// What the pages ask of the rest of the exporter.
struct ReportPagesServices {
  // Prepares and writes one table's grid. Required.
  std::function<HtmlStatus(const document::Table&, PageWriter&)> write_grid;
  // Writes a table's charts; empty: no charts.
  std::function<HtmlStatus(const document::Table&, PageWriter&, const PictureFolder&)> write_charts;
  // The exporter's string table in the report's language (contents
  // heading, column titles, "top").
  std::function<std::u16string(std::uint32_t id)> load_string;
  // The sheet text embedded in every page head when EmbedCss is on.
  std::u16string sheet_text;
};

// Where the main page goes: a file (written whole, replacing an existing
// one only when complete), or a string.
struct PageTarget {
  std::u16string path;             // used when `text` is null
  std::u16string* text = nullptr;  // receives the page instead of a file
};

// Writes the report: the main page to `target` and, for the contents and
// frames layouts, a page per table (and the contents page) into the files
// folder next to the Destination setting (next to the target file when
// that setting is empty). With a table name set, only that
// table (message 2017 when there is none of that name). Failures: 103 (the
// writer), 2025 (an output file, with its path and the system's reason),
// 2020 (the files folder); pages written before a failure stay.
HtmlStatus WriteReport(const document::Document& doc, const RenderSettings& settings,
                       const ReportPagesServices& services, const PageTarget& target);


// The file name part for a table's files (its page, its chart pictures):
// the table's name with path separators replaced by "_", so that no name
// reaches outside the files folder.
std::u16string TableFileName(std::u16string_view table_name);

// A page break for printing: an empty P whose style breaks the page before it.
void WritePageBreak(PageWriter& w);

// Spaces written "%20", as links to files need them.
std::u16string EscapeSpaces(std::u16string_view link);

// Messages of page assembly.
inline constexpr std::uint32_t kMsgMissingTable = 2017;        // %1 not found
inline constexpr std::uint32_t kMsgCannotCreateFolder = 2020;  // cannot create folder %1
inline constexpr std::uint32_t kMsgCannotCreateOutput = 2025;  // cannot create output file %1
// Strings of the pages.
inline constexpr std::uint32_t kStrTableDescription = 368;
inline constexpr std::uint32_t kStrFilterDescription = 369;
inline constexpr std::uint32_t kStrBase = 370;
inline constexpr std::uint32_t kStrTop = 371;
inline constexpr std::uint32_t kStrContents = 407;

}  // namespace tabulyx::html
