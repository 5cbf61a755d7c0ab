/*
 * Drives one Word export run: WordExport reads the properties, then an ApplicationState object
 * saves the application's view type and assistant flag and changes them for the run, and the
 * document renderer builds the tables. Because the state object is a local built before the
 * renderer, its destructor puts both settings back when WordExport returns or unwinds on an
 * exception.
 */
#include "word/word_export.h"

#include "word/document_renderer.h"
#include "word/local_callbacks.h"
#include "word/word_properties.h"

namespace tabulyx::word {
namespace {

// Puts the application's view and assistant back as they were.
class ApplicationState {
 public:
  // Only a visible application has its view switched, while the assistant is turned off in both
  // cases; the saved values are read in the initializer before either change.
  ApplicationState(office::word::Application& application, bool hidden)
      : application_(application), view_type_(application.view_type), assistant_on_(application.assistant_on) {
    // Drawing a visible Word in the normal view costs less.
    if (!hidden) application.view_type = 1;
    application.assistant_on = false;
  }
  ~ApplicationState() {
    application_.view_type = view_type_;
    application_.assistant_on = assistant_on_;
  }
  // Copying is deleted so that only one object restores the saved settings.
  ApplicationState(const ApplicationState&) = delete;
  ApplicationState& operator=(const ApplicationState&) = delete;

 private:
  office::word::Application& application_;
  int view_type_;
  bool assistant_on_;
};

}  // namespace

void WordExport(office::word::Application& application, std::u16string_view tables_xml,
                std::u16string_view properties_xml, excel::ExportCallbacks* exporter,
                excel::DocumentWordLookup words) {
  const WordProperties properties = ReadWordProperties(properties_xml);
  const ApplicationState state(application, properties.hide_application);
  DocumentRenderer renderer(application, exporter, std::move(words));
  renderer.RenderTables(tables_xml, properties);
}

}  // namespace tabulyx::word
