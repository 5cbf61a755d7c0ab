/*
 * Builds one deliverable's export object and property page under a chosen user language, and reads
 * settings back through the properties XML. Put writes values into that XML, Setting reads them
 * back, and ShownIn reads the text a combo shows.
 */
#include "tests/deliverables/pages/page_fixture.h"

#include <stdexcept>

#include "platform/xml/dom.h"

namespace tabulyx::testing {

const ExporterUnderTest& Exporter(const std::string& deliverable) {
  for (const auto& e : AllExporters())
    if (e.name == deliverable) return e;
  throw std::invalid_argument("no deliverable " + deliverable);
}

// language_ is the first member, so the user language is set before the exporter and page are
// made, and they take their captions from it.
ShownPage::ShownPage(const std::string& deliverable, const char* language)
    : language_(language), exporter_(Exporter(deliverable).create()) {
  exporter_->SetMessageBoxes(&boxes_);
  page_ = exporter_->CreatePage(&services_);
}

std::u16string ShownPage::Setting(const std::u16string& name) {
  std::u16string xml;
  if (com::Failed(exporter_->GetPropertiesXml(&xml))) return u"<failed>";
  xml::Document doc;
  doc.Load(xml);
  return doc.SelectSingleNode(framework::CExportProperties::ValuePath(name)).Text();
}

com::HRESULT ShownPage::Put(std::initializer_list<std::pair<std::u16string, std::u16string>> values) {
  return exporter_->PutPropertiesXml(SettingsXml(values));
}

std::u16string ShownPage::Shown(int id) { return ShownIn(*page_, id); }

// Editable combos report their typed text; other combos report their selected entry, or "" when
// selected is negative.
std::u16string ShownIn(const framework::pages::Form& form, int id) {
  const framework::pages::Control* c = form.Find(id);
  if (!c) return u"<no control>";
  if (c->kind == framework::pages::ControlKind::EditableCombo) return c->text;
  return c->selected >= 0 ? c->items[c->selected] : u"";
}

}  // namespace tabulyx::testing
