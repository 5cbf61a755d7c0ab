// An export object of one deliverable with its property page shown, message
// boxes and page services scripted, and readers of its store; the user's
// language is the one given while it lives.
#pragma once
#include <memory>
#include <string>

#include "framework/export/export_object.h"
#include "framework/pages/property_page.h"
#include "platform/ui/message_box.h"
#include "tests/deliverables/exporter_objects_fixture.h"
#include "tests/support/scripted_page_services.h"
#include "tests/support/user_language.h"

namespace tabulyx::testing {

class ShownPage {
 public:
  ShownPage(const std::string& deliverable, const char* language);

  framework::CExport& exporter() { return *exporter_; }
  framework::pages::PropertyPage& page() { return *page_; }
  ScriptedPageServices& services() { return services_; }
  ui::ScriptedMessageBoxes& boxes() { return boxes_; }

  // A setting as PropertiesXml shows it (the page applied first).
  std::u16string Setting(const std::u16string& name);
  // Puts text settings through PropertiesXml (the page refreshed after).
  com::HRESULT Put(std::initializer_list<std::pair<std::u16string, std::u16string>> values);
  const framework::pages::Control& Control(int id) { return *page_->Find(id); }
  // The combo box item shown, "" for none.
  std::u16string Shown(int id);

 private:
  ScopedUserLanguage language_;
  std::unique_ptr<framework::CExport> exporter_;
  ui::ScriptedMessageBoxes boxes_;
  ScriptedPageServices services_;
  framework::pages::PropertyPage* page_ = nullptr;
};

// The same over a dialog.
std::u16string ShownIn(const framework::pages::Form& form, int id);

// The exporter named `deliverable` of AllExporters.
const ExporterUnderTest& Exporter(const std::string& deliverable);

}  // namespace tabulyx::testing
