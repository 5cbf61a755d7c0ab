// Builds the chosen subtrees from SAX events into small libxml2 documents.
#include "platform/xml/subtree_stream.h"

#include <libxml/tree.h>

#include <exception>
#include <memory>

#include "platform/com/bstr.h"
#include "platform/xml/sax_reader.h"

namespace tabulyx::xml {
namespace {

const xmlChar* AsXml(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

bool IsXmlWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Turns parse events into visits.
class SubtreeBuilder : public SaxContentHandler, public SaxErrorHandler {
 public:
  SubtreeBuilder(const std::vector<SubtreePath>& paths, const SubtreeVisitor& visit) : visit_(visit) {
    for (const auto& p : paths) {
      std::vector<std::u16string> names;
      std::u16string path = com::Widen(p.path);
      size_t start = 0;
      while (start <= path.size()) {
        size_t slash = path.find(u'/', start);
        if (slash == std::u16string::npos) slash = path.size();
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
      }
      paths_.push_back({std::move(names), p.shallow});
    }
  }
  ~SubtreeBuilder() override {
    if (doc_) xmlFreeDoc(doc_);
  }

  com::HRESULT StartElement(std::u16string_view name, const SaxAttributes& attributes) override {
    if (doc_) {
      FlushText();
      xmlNodePtr node = NewElement(name, attributes);
      if (!node) return com::E_OUTOFMEMORY;
      xmlAddChild(current_, node);
      current_ = node;
      ++depth_;
      return com::S_OK;
    }
    stack_.emplace_back(name);
    for (size_t i = 0; i < paths_.size(); ++i) {
      if (paths_[i].names != stack_) continue;
      doc_ = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
      xmlNodePtr root = doc_ ? NewElement(name, attributes) : nullptr;
      if (!root) return com::E_OUTOFMEMORY;
      xmlDocSetRootElement(doc_, root);
      current_ = root;
      depth_ = 1;
      match_ = i;
      // A shallow match is delivered at once; its content is then read as
      // usual, so paths below it still match.
      if (paths_[i].shallow) return Deliver();
      return com::S_OK;
    }
    return com::S_OK;
  }

  com::HRESULT EndElement(std::u16string_view) override {
    if (doc_) {
      FlushText();
      current_ = current_->parent;
      if (--depth_ > 0) return com::S_OK;
      stack_.pop_back();
      return Deliver();
    }
    stack_.pop_back();
    return com::S_OK;
  }

  com::HRESULT Characters(std::u16string_view text) override {
    if (doc_) com::AppendNarrow(pending_, text);
    return com::S_OK;
  }

  void FatalError(const SaxError& error) override { error_ = error; }

  const SaxError& error() const { return error_; }
  std::exception_ptr failure() const { return failure_; }

 private:
  struct Path {
    std::vector<std::u16string> names;
    bool shallow;
  };

  xmlNodePtr NewElement(std::u16string_view name, const SaxAttributes& attributes) {
    xmlNodePtr node = xmlNewDocNode(doc_, nullptr, AsXml(com::Narrow(name)), nullptr);
    if (!node) return nullptr;
    for (size_t i = 0; i < attributes.Count(); ++i) {
      if (!xmlNewProp(node, AsXml(com::Narrow(attributes.LocalName(i))), AsXml(com::Narrow(attributes.Value(i))))) {
        xmlFreeNode(node);
        return nullptr;
      }
    }
    return node;
  }

  // Adds the text gathered since the last tag, unless it is only the
  // whitespace that lays the document out.
  void FlushText() {
    bool blank = true;
    for (char c : pending_) blank = blank && IsXmlWhitespace(c);
    if (!blank) {
      xmlNodePtr text = xmlNewDocTextLen(doc_, reinterpret_cast<const xmlChar*>(pending_.data()),
                                         static_cast<int>(pending_.size()));
      if (text) xmlAddChild(current_, text);
    }
    pending_.clear();
  }

  // Hands the finished subtree over and frees it; a visitor's exception
  // stops the parse and is rethrown to the caller.
  com::HRESULT Deliver() {
    Document subtree = Document::Adopt(doc_);
    doc_ = nullptr;
    current_ = nullptr;
    try {
      visit_(match_, subtree);
    } catch (...) {
      failure_ = std::current_exception();
      return com::E_ABORT;
    }
    return com::S_OK;
  }

  const SubtreeVisitor& visit_;
  std::vector<Path> paths_;
  std::vector<std::u16string> stack_;  // open elements outside a subtree
  xmlDocPtr doc_ = nullptr;            // the subtree being built
  xmlNodePtr current_ = nullptr;
  int depth_ = 0;
  size_t match_ = 0;
  std::string pending_;
  SaxError error_;
  std::exception_ptr failure_;
};

}  // namespace

ParseResult ReadSubtrees(std::u16string_view text, const std::vector<SubtreePath>& paths,
                         const SubtreeVisitor& visit) {
  InitialiseXmlLibrary();
  SubtreeBuilder builder(paths, visit);
  SaxReader reader;
  reader.SetContentHandler(&builder);
  reader.SetErrorHandler(&builder);
  com::HRESULT hr = reader.Parse(text);
  if (builder.failure()) std::rethrow_exception(builder.failure());
  ParseResult result;
  result.ok = com::Succeeded(hr);
  if (!result.ok) {
    result.reason = com::Narrow(builder.error().description);
    result.line = builder.error().line;
    result.column = builder.error().column;
  }
  return result;
}

}  // namespace tabulyx::xml
