// The SAX event router: a stack of handlers, one per open element, building the model.
#include "document/loader.h"

#include <exception>
#include <new>
#include <vector>

#include "document/document_handlers.h"
#include "platform/com/bstr.h"
#include "platform/xml/sax_reader.h"

namespace tabulyx::document {
namespace {

class Router final : public xml::SaxContentHandler, public xml::SaxErrorHandler {
 public:
  Router(Document& document, const LoadOptions& options) : state_(document, options) {}

  com::HRESULT StartElement(std::u16string_view name, const xml::SaxAttributes& attributes) override {
    return Guard([&] {
      std::unique_ptr<Handler> handler;
      if (stack_.empty()) {
        handler = std::make_unique<DocumentHandler>(state_, attributes);
      } else if (Handler* parent = stack_.back().get()) {
        handler = parent->Child(name, attributes);
      }
      // A skipped element stays null: the whole subtree is ignored without
      // allocating a handler per element.
      stack_.push_back(std::move(handler));
    });
  }

  com::HRESULT EndElement(std::u16string_view) override {
    return Guard([&] {
      if (stack_.back()) stack_.back()->End();
      stack_.pop_back();
    });
  }

  com::HRESULT Characters(std::u16string_view text) override {
    return Guard([&] {
      if (!stack_.empty() && stack_.back()) stack_.back()->Characters(text);
    });
  }

  void FatalError(const xml::SaxError& error) override { reader_error_ = error; }

  // The failure of a parse that returned `hr`.
  LoadError Failure(com::HRESULT hr) const {
    LoadError error;
    error.code = hr;
    error.cause = refusal_;
    error.reader_text = handler_text_.empty() ? reader_error_.description : handler_text_;
    error.line = reader_error_.line;
    error.column = reader_error_.column;
    return error;
  }

 private:
  // Runs one event; a refusal or any other failure stops the parse, and the
  // first reason is kept for the error.
  template <class Event>
  com::HRESULT Guard(Event event) {
    try {
      event();
      return com::S_OK;
    } catch (const LoadFailure& failure) {
      refusal_ = failure.message;
      return com::E_FAIL;
    } catch (const std::bad_alloc&) {
      handler_text_ = u"Out of memory";
      return com::E_OUTOFMEMORY;
    } catch (const std::exception& failure) {
      handler_text_ = com::Widen(failure.what());
      return com::E_FAIL;
    }
  }

  LoadState state_;
  std::vector<std::unique_ptr<Handler>> stack_;  // depth equals the element depth; null for skipped elements
  std::optional<Message> refusal_;
  std::u16string handler_text_;
  xml::SaxError reader_error_;
};

}  // namespace

LoadResult LoadDocument(std::u16string_view xml, const LoadOptions& options) {
  LoadResult result;
  try {
    auto document = std::make_unique<Document>();
    Router router(*document, options);
    xml::SaxReader reader;
    reader.SetContentHandler(&router);
    reader.SetErrorHandler(&router);
    const com::HRESULT hr = reader.Parse(xml);
    if (hr != com::S_OK) {
      result.error = router.Failure(hr);
    } else {
      result.document = std::move(document);
    }
  } catch (const std::bad_alloc&) {
    result.error = LoadError{com::E_OUTOFMEMORY, std::nullopt, u"Out of memory", 0, 0};
  }
  return result;
}

}  // namespace tabulyx::document
