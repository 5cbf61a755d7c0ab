// The named places the renderer writes at: "Export", the insertion point,
// moved past everything written; "tmpMark", the scratch mark of where the
// insertion point goes next; "SurveyTitle" and "ContentsPage".
#pragma once
#include <string_view>

#include "platform/office/wordprocessing/document.h"

namespace tabulyx::word {

inline constexpr std::string_view kExport = "Export";
inline constexpr std::string_view kTmpMark = "tmpMark";
inline constexpr std::string_view kSurveyTitle = "SurveyTitle";
inline constexpr std::string_view kContentsPage = "ContentsPage";

// Selects the bookmark; false (the selection unchanged) when there is none.
bool SelectBookmark(office::wordprocessing::Document& document, std::string_view name);

// Adds the bookmark on another one's range; false when that one is missing.
bool AddBookmarkOn(office::wordprocessing::Document& document, std::string_view name, std::string_view on);

// Room for something at the insertion point: "tmpMark" where "Export" was,
// `paragraphs` paragraph marks typed there with "Export" after them, and
// "tmpMark" selected. What is then written at the selection lies before
// the insertion point.
void ReserveRoom(office::wordprocessing::Document& document, int paragraphs = 1);

// The new bookmark after an existing one: a paragraph mark typed at the end
// of that one's line, the bookmark at the start of the new paragraph.
void AddBookmarkAfter(office::wordprocessing::Document& document, std::string_view name, std::string_view after);

// The new bookmark at the very end of the document.
void AddBookmarkAtEnd(office::wordprocessing::Document& document, std::string_view name);

}  // namespace tabulyx::word
