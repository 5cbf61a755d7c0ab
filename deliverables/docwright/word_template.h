// Docwright's built-in Word template, "WordTemplate.dotx": the title page
// with its bookmarks ("SurveyTitle", "ContentsPage", "Export"), the A4
// section with a first page of its own and page numbers, and the styles
// the renderer looks up. Its parts are kept unpacked among the resources
// (resource 501 of type "WORDTEMPLATE") and packed into the same bytes on
// every call.
#pragma once
#include <string>

#include "platform/office/office_status.h"

namespace tabulyx::deliverables {

inline constexpr char16_t kWordTemplateFileName[] = u"WordTemplate.dotx";
inline constexpr char kWordTemplateResourceType[] = "WORDTEMPLATE";
inline constexpr unsigned kWordTemplateResourceId = 501;

// The template's package bytes. Fails only when the resource is missing or
// damaged (a build fault the tests catch).
office::Status BuiltInWordTemplate(std::string& bytes);

}  // namespace tabulyx::deliverables
