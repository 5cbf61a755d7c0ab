// libxml2 behind the DOM interface: safe parsing, cached compiled XPath
// expressions, UTF-16 at the boundary.
#include "platform/xml/dom.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/com/bstr.h"

namespace tabulyx::xml {
namespace {

void SilentStructuredError(void*, xmlErrorPtr) {}
void SilentGenericError(void*, const char*, ...) {}

// Refuses every external resource: an input document never makes us read a
// file or a URL, whatever its DTD says.
xmlParserInputPtr NoExternalEntities(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

const char* AsChars(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
const xmlChar* AsXml(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

std::u16string WidenXml(const xmlChar* s) { return s ? com::Widen(AsChars(s)) : std::u16string(); }

}  // namespace

void InitialiseXmlLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(NoExternalEntities);
  });
  // Error handlers are per thread in libxml2.
  thread_local bool silenced = false;
  if (!silenced) {
    xmlSetStructuredErrorFunc(nullptr, SilentStructuredError);
    xmlSetGenericErrorFunc(nullptr, SilentGenericError);
    silenced = true;
  }
}

// Compiled expressions by text, and one evaluation context per document.
// Dynamic expressions (names spliced in) are many, so the cache is bounded.
struct Document::XPathCache {
  explicit XPathCache(xmlDocPtr doc) : context(xmlXPathNewContext(doc)) {}
  ~XPathCache() {
    Clear();
    if (context) xmlXPathFreeContext(context);
  }
  void Clear() {
    for (auto& [text, expr] : compiled)
      if (expr) xmlXPathFreeCompExpr(expr);
    compiled.clear();
  }
  xmlXPathCompExprPtr Compile(std::string_view xpath) {
    auto it = compiled.find(std::string(xpath));
    if (it != compiled.end()) return it->second;
    if (compiled.size() >= kMaxEntries) Clear();
    std::string text(xpath);
    xmlXPathCompExprPtr expr = xmlXPathCtxtCompile(context, AsXml(text.c_str()));
    compiled.emplace(std::move(text), expr);  // a failed compile is cached as null
    return expr;
  }
  static constexpr size_t kMaxEntries = 4096;
  xmlXPathContextPtr context;
  std::unordered_map<std::string, xmlXPathCompExprPtr> compiled;
};

namespace {

xmlXPathObjectPtr Evaluate(const Document* doc, Document::XPathCache* cache, xmlNodePtr context_node,
                           std::string_view xpath) {
  if (!cache || !cache->context) return nullptr;
  xmlXPathCompExprPtr expr = cache->Compile(xpath);
  if (!expr) return nullptr;
  cache->context->node = context_node;
  return xmlXPathCompiledEval(expr, cache->context);
}

}  // namespace

// ---- ParseResult ---------------------------------------------------------

std::string ParseResult::Describe() const {
  if (ok) return {};
  std::string text = reason.empty() ? std::string("the text is not well-formed XML") : reason;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (line > 0) text += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
  return text;
}

// ---- Node ----------------------------------------------------------------

bool Node::IsElement() const { return node_ && node_->type == XML_ELEMENT_NODE; }

bool Node::IsElementNamed(std::string_view name) const {
  return IsElement() && std::string_view(AsChars(node_->name)) == name;
}

std::u16string Node::Name() const {
  if (!node_ || (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE)) return {};
  return WidenXml(node_->name);
}

std::string Node::TextUtf8() const {
  if (!node_) return {};
  xmlChar* content = xmlNodeGetContent(node_);
  std::string text = content ? AsChars(content) : "";
  xmlFree(content);
  return text;
}

std::u16string Node::Text() const { return com::Widen(TextUtf8()); }

namespace {
// The attribute node without allocating its value; null when absent.
xmlAttrPtr FindAttribute(xmlNodePtr node, const char* name) {
  if (!node || node->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttrPtr a = node->properties; a; a = a->next)
    if (std::strcmp(AsChars(a->name), name) == 0) return a;
  return nullptr;
}

// The attribute's value when it is a single text child (the usual case).
const xmlChar* SimpleValue(xmlAttrPtr attr) {
  xmlNodePtr child = attr->children;
  if (!child) return AsXml("");
  if (child->next == nullptr && child->type == XML_TEXT_NODE) return child->content;
  return nullptr;
}
}  // namespace

std::optional<std::u16string> Node::Attribute(const char* name) const {
  xmlAttrPtr attr = FindAttribute(node_, name);
  if (!attr) return std::nullopt;
  if (const xmlChar* v = SimpleValue(attr)) return WidenXml(v);
  xmlChar* value = xmlNodeListGetString(node_->doc, attr->children, 1);
  std::u16string text = WidenXml(value);
  xmlFree(value);
  return text;
}

std::u16string Node::AttributeOr(const char* name, std::u16string_view fallback) const {
  auto value = Attribute(name);
  return value ? std::move(*value) : std::u16string(fallback);
}

bool Node::AttributeEquals(const char* name, std::string_view value) const {
  xmlAttrPtr attr = FindAttribute(node_, name);
  if (!attr) return false;
  if (const xmlChar* v = SimpleValue(attr)) return std::string_view(AsChars(v)) == value;
  xmlChar* full = xmlNodeListGetString(node_->doc, attr->children, 1);
  bool equal = full && std::string_view(AsChars(full)) == value;
  xmlFree(full);
  return equal;
}

bool Node::HasAttribute(const char* name) const { return FindAttribute(node_, name) != nullptr; }

Node Node::SelectSingleNode(std::string_view xpath) const {
  if (!node_ || !doc_) return {};
  xmlXPathObjectPtr result = Evaluate(doc_, doc_->xpath_.get(), node_, xpath);
  Node found;
  if (result && result->type == XPATH_NODESET && result->nodesetval && result->nodesetval->nodeNr > 0)
    found = Node(result->nodesetval->nodeTab[0], doc_);
  xmlXPathFreeObject(result);
  return found;
}

NodeList Node::SelectNodes(std::string_view xpath) const {
  if (!node_ || !doc_) return {};
  xmlXPathObjectPtr result = Evaluate(doc_, doc_->xpath_.get(), node_, xpath);
  std::vector<xmlNodePtr> nodes;
  if (result && result->type == XPATH_NODESET && result->nodesetval) {
    nodes.assign(result->nodesetval->nodeTab, result->nodesetval->nodeTab + result->nodesetval->nodeNr);
  }
  xmlXPathFreeObject(result);
  return NodeList(std::move(nodes), doc_);
}

size_t Node::CountNodes(std::string_view xpath) const {
  if (!node_ || !doc_) return 0;
  xmlXPathObjectPtr result = Evaluate(doc_, doc_->xpath_.get(), node_, xpath);
  size_t count = 0;
  if (result) {
    if (result->type == XPATH_NODESET && result->nodesetval) count = static_cast<size_t>(result->nodesetval->nodeNr);
    else if (result->type == XPATH_NUMBER && result->floatval > 0) count = static_cast<size_t>(result->floatval);
  }
  xmlXPathFreeObject(result);
  return count;
}

Node Node::FirstChild() const { return node_ ? Node(node_->children, doc_) : Node(); }
Node Node::Parent() const { return node_ ? Node(node_->parent, doc_) : Node(); }

bool Node::ReplaceChild(Node new_child, Node old_child) {
  if (!node_ || !new_child.node_ || !old_child.node_ || old_child.node_->parent != node_) return false;
  xmlNodePtr old = xmlReplaceNode(old_child.node_, new_child.node_);
  if (old) xmlFreeNode(old);
  return true;
}

bool Node::AppendChild(Node child) {
  if (!node_ || !child.node_) return false;
  return xmlAddChild(node_, child.node_) != nullptr;
}

// ---- Document ------------------------------------------------------------

Document::Document() { InitialiseXmlLibrary(); }
Document::~Document() { Reset(); }
Document::Document(Document&& other) noexcept : doc_(other.doc_), xpath_(std::move(other.xpath_)) {
  other.doc_ = nullptr;
}
Document& Document::operator=(Document&& other) noexcept {
  if (this != &other) {
    Reset();
    doc_ = other.doc_;
    xpath_ = std::move(other.xpath_);
    other.doc_ = nullptr;
  }
  return *this;
}

void Document::Reset() {
  xpath_.reset();
  if (doc_) xmlFreeDoc(doc_);
  doc_ = nullptr;
}

ParseResult Document::LoadUtf8(std::string_view utf8) {
  InitialiseXmlLibrary();
  Reset();
  ParseResult result;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    result.reason = "out of memory";
    return result;
  }
  if (utf8.size() > static_cast<size_t>(INT32_MAX)) {
    xmlFreeParserCtxt(ctxt);
    result.reason = "the document is too large";
    return result;
  }
  // The text is already UTF-8 whatever its declaration says.
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", kParseOptions);
  if (doc && ctxt->wellFormed && xmlDocGetRootElement(doc)) {
    doc_ = doc;
    xpath_ = std::make_unique<XPathCache>(doc_);
    result.ok = true;
  } else {
    if (doc) xmlFreeDoc(doc);
    xmlErrorPtr err = xmlCtxtGetLastError(ctxt);
    if (err && err->message) {
      result.reason = err->message;
      result.line = err->line;
      result.column = err->int2;
    } else {
      result.reason = "the document has no root element";
    }
  }
  xmlFreeParserCtxt(ctxt);
  return result;
}

ParseResult Document::Load(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size() + text.size() / 4);
  com::AppendNarrow(utf8, text);
  return LoadUtf8(utf8);
}

bool Document::IsEmpty() const { return doc_ == nullptr; }

Node Document::DocumentElement() const { return doc_ ? Node(xmlDocGetRootElement(doc_), this) : Node(); }

Node Document::Root() const { return doc_ ? Node(reinterpret_cast<xmlNodePtr>(doc_), this) : Node(); }

std::u16string Document::Serialize() const {
  if (!doc_) return {};
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
  std::u16string text;
  if (save) {
    xmlSaveDoc(save, doc_);
    xmlSaveClose(save);
    text = com::Widen(std::string_view(AsChars(xmlBufferContent(buffer)), xmlBufferLength(buffer)));
  }
  xmlBufferFree(buffer);
  return text;
}

Node Document::CreateCDataSection(std::u16string_view text) {
  if (!doc_) return {};
  std::string utf8 = com::Narrow(text);
  return Node(xmlNewCDataBlock(doc_, AsXml(utf8.c_str()), static_cast<int>(utf8.size())), this);
}

Node Document::CreateElement(std::string_view name) {
  if (!doc_) return {};
  std::string n(name);
  return Node(xmlNewDocNode(doc_, nullptr, AsXml(n.c_str()), nullptr), this);
}

std::u16string EscapeText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace tabulyx::xml
