// The Word export object: the shared flow, the Word settings checks, and
// the export through the Office engine's Word: a document made from the
// Word template, whose VBA project gets the renderer's ten macro modules,
// the entry macro run with this object, the modules taken out, the
// document saved.
#pragma once
#include <cstdint>

#include "framework/office/office_export.h"
#include "platform/office/word/application.h"

namespace tabulyx::deliverables {

class CDocwrightExport : public framework::COfficeExport {
 public:
  CDocwrightExport();

 protected:
  com::HRESULT ValidateSettings() override;
  // The chart template and the Word template, before the destination.
  com::HRESULT CheckBeforeDestination() override;
  com::HRESULT Render(const com::Variant& tables_xml, com::Variant* result) override;

 private:
  // Word's class in the registry and the version the engine stands in for.
  com::HRESULT FindWord(std::u16string* version);
  // The document of the template: TemplateFileName, or the built-in
  // template as "WordTemplate.dotx" in `folder` (written there when
  // missing, kept when present).
  com::HRESULT AddDocument(office::word::Application& word, const std::u16string& folder,
                           office::word::Document** document);

  // Whether the export was given a destination (the flow makes one in the
  // temporary folder otherwise).
  bool destination_given_ = false;
};

// Message ids of the Word export.
inline constexpr std::uint32_t kMsgLegacyWordBox = 2009;
inline constexpr std::uint32_t kMsgInvalidDisplayOption = 2021;
inline constexpr std::uint32_t kMsgInvalidDisplayOptionBox = 2022;
inline constexpr std::uint32_t kMsgTemplateMissing = 2025;
inline constexpr std::uint32_t kMsgTemplateNotWritten = 2026;
inline constexpr std::uint32_t kMsgWordUnavailable = 2027;
inline constexpr std::uint32_t kMsgUnexpectedError = 2030;
inline constexpr std::uint32_t kMsgLegacyWord = 2033;
inline constexpr std::uint32_t kMsgHiddenWord2000 = 2034;
inline constexpr std::uint32_t kMsgWordChartTemplateMissing = 2049;
inline constexpr std::uint32_t kMsgWordChartTemplatesNeedOffice2007 = 2050;
inline constexpr std::uint32_t kMsgLegacyTemplate = 2052;

}  // namespace tabulyx::deliverables
