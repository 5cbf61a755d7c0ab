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

// Takes each finished subtree; a failure code stops the parse.
using SubtreeSink = std::function<com::HRESULT(size_t path_index, Document subtree)>;

// Turns parse events into subtrees.
class SubtreeBuilder : public SaxContentHandler, public SaxErrorHandler {
 public:
  SubtreeBuilder(const std::vector<SubtreePath>& paths, SubtreeSink deliver) : deliver_(std::move(deliver)) {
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

 private:
  struct Path {
    std::vector<std::u16string> names;
    bool shallow;
  };

  xmlNodePtr NewElement(std::u16string_view name, const SaxAttributes& attributes) {
    xmlNodePtr node = xmlNewDocNode(doc_, nullptr, AsXml(com::Narrow(name)), nullptr);
    if (!node) return nullptr;
    // xmlNewProp appends by walking the attribute list, which is quadratic
    // for a row of many thousand cells; showing it only the last attribute
    // keeps each append constant. Names and values go over as the parser
    // read them, in UTF-8.
    xmlAttrPtr head = nullptr;
    xmlAttrPtr tail = nullptr;
    for (size_t i = 0; i < attributes.Count(); ++i) {
      node->properties = tail;
      attribute_name_.assign(attributes.LocalNameUtf8(i));
      attribute_value_.assign(attributes.ValueUtf8(i));
      xmlAttrPtr added = xmlNewProp(node, AsXml(attribute_name_), AsXml(attribute_value_));
      node->properties = head ? head : added;
      if (!added) {
        xmlFreeNode(node);
        return nullptr;
      }
      if (!head) head = added;
      tail = added;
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

  // Hands the finished subtree over.
  com::HRESULT Deliver() {
    Document subtree = Document::Adopt(doc_);
    doc_ = nullptr;
    current_ = nullptr;
    return deliver_(match_, std::move(subtree));
  }

  SubtreeSink deliver_;
  std::vector<Path> paths_;
  std::vector<std::u16string> stack_;  // open elements outside a subtree
  xmlDocPtr doc_ = nullptr;            // the subtree being built
  xmlNodePtr current_ = nullptr;
  int depth_ = 0;
  size_t match_ = 0;
  std::string pending_;
  std::string attribute_name_, attribute_value_;
  SaxError error_;
};

// Parses `text` into subtrees handed to `deliver`; the parse's outcome.
ParseResult Parse(std::u16string_view text, const std::vector<SubtreePath>& paths, SubtreeSink deliver) {
  SubtreeBuilder builder(paths, std::move(deliver));
  SaxReader reader;
  reader.SetContentHandler(&builder);
  reader.SetErrorHandler(&builder);
  ParseResult result;
  result.ok = com::Succeeded(reader.Parse(text));
  if (!result.ok) {
    result.reason = com::Narrow(builder.error().description);
    result.line = builder.error().line;
    result.column = builder.error().column;
  }
  return result;
}

}  // namespace

ParseResult ReadSubtrees(std::u16string_view text, const std::vector<SubtreePath>& paths,
                         const SubtreeVisitor& visit) {
  InitialiseXmlLibrary();
  // On the caller's thread: trees built on a thread of their own and freed
  // on the caller's cost more in the allocator than the overlap saves.
  std::exception_ptr failure;
  ParseResult result = Parse(text, paths, [&](size_t path_index, Document subtree) {
    try {
      visit(path_index, subtree);
    } catch (...) {
      failure = std::current_exception();
      return com::E_ABORT;
    }
    return com::S_OK;
  });
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace tabulyx::xml
