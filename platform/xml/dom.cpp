// libxml2 behind the DOM interface: safe parsing, cached compiled XPath
// expressions, UTF-16 at the boundary.
#include "platform/xml/dom.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/com/bstr.h"
#include "platform/xml/libxml_text.h"

namespace tabulyx::xml {
namespace {

void SilentStructuredError(void*, xmlErrorPtr) {}
void SilentGenericError(void*, const char*, ...) {}

// Refuses every external resource: an input document never makes us read a
// file or a URL, whatever its DTD says.
xmlParserInputPtr NoExternalEntities(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// The text handed to the parser is already decoded, so a declared encoding
// is only a label and is ignored.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | XML_PARSE_IGNORE_ENC;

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

namespace detail {

struct EntityGuard::Memo {
  std::unordered_map<xmlEntityPtr, size_t> sizes;
  std::unordered_set<xmlEntityPtr> open;  // being measured: a reference loop
};

namespace {

size_t SaturatingAdd(size_t a, size_t b) { return a > SIZE_MAX - b ? SIZE_MAX : a + b; }

xmlParserCtxtPtr AsContext(void* ctx) { return static_cast<xmlParserCtxtPtr>(ctx); }

// Makes a context give up quietly: no more events, and the parse fails.
void Poison(xmlParserCtxtPtr ctxt) {
  ctxt->wellFormed = 0;
  ctxt->disableSAX = 1;
  if (ctxt->errNo == XML_ERR_OK) ctxt->errNo = XML_ERR_ENTITY_LOOP;
}

// A refused lookup leaves the reference undefined. This is the only way to
// stop libxml2 from expanding further: halting a context from inside a
// lookup would free input that the caller's frames still point into.
xmlEntityPtr Refuse(xmlParserCtxtPtr ctxt, EntityGuard* guard) {
  Poison(ctxt);
  if (guard->main() && guard->main() != ctxt) Poison(guard->main());
  return nullptr;
}

xmlEntityPtr GuardedGetEntity(void* ctx, const xmlChar* name) {
  xmlParserCtxtPtr ctxt = AsContext(ctx);
  EntityGuard* guard = EntityGuard::Of(ctx);
  if (guard && guard->exceeded()) return Refuse(ctxt, guard);
  xmlEntityPtr entity = xmlSAX2GetEntity(ctx, name);
  if (!entity || !guard || entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) return entity;
  // A reference met while libxml2 parses an entity's own content (a derived
  // context) was paid for with the whole expansion of that entity.
  if (ctxt != guard->main()) return entity;
  if (!guard->Spend(ctxt, guard->ExpandedSize(entity))) return Refuse(ctxt, guard);
  return entity;
}

xmlEntityPtr GuardedGetParameterEntity(void* ctx, const xmlChar* name) {
  xmlParserCtxtPtr ctxt = AsContext(ctx);
  EntityGuard* guard = EntityGuard::Of(ctx);
  if (guard && guard->exceeded()) return Refuse(ctxt, guard);
  xmlEntityPtr entity = xmlSAX2GetParameterEntity(ctx, name);
  if (!entity || !guard) return entity;
  size_t size = entity->content ? static_cast<size_t>(xmlStrlen(entity->content)) : 0;
  if (!guard->Spend(ctxt, size)) return Refuse(ctxt, guard);
  return entity;
}

// Never fetch anything: external entities and DTD subsets stay unread.
xmlParserInputPtr RefuseExternal(void*, const xmlChar*, const xmlChar*) { return nullptr; }

}  // namespace

EntityGuard::EntityGuard(size_t input_size)
    : memo_(std::make_unique<Memo>()), budget_(std::max(input_size, kMinBudget)) {}
EntityGuard::~EntityGuard() = default;

void EntityGuard::Attach(xmlParserCtxtPtr ctxt) {
  main_ = ctxt;
  ctxt->_private = this;
  if (ctxt->sax) {
    ctxt->sax->getEntity = GuardedGetEntity;
    ctxt->sax->getParameterEntity = GuardedGetParameterEntity;
    ctxt->sax->resolveEntity = RefuseExternal;
    ctxt->sax->externalSubset = nullptr;
  }
}

EntityGuard* EntityGuard::Of(void* ctxt) {
  return ctxt ? static_cast<EntityGuard*>(AsContext(ctxt)->_private) : nullptr;
}

bool EntityGuard::Spend(xmlParserCtxtPtr, size_t size) {
  spent_ = SaturatingAdd(spent_, size);
  if (spent_ > budget_) exceeded_ = true;
  return !exceeded_;
}

size_t EntityGuard::ExpandedSize(xmlEntityPtr entity) { return ExpandedSize(entity, 0); }

size_t EntityGuard::ExpandedSize(xmlEntityPtr entity, int depth) {
  if (!entity || !entity->content) return 0;  // external entities are never read
  if (auto known = memo_->sizes.find(entity); known != memo_->sizes.end()) return known->second;
  // libxml2 refuses entity nesting beyond 40 levels anyway.
  if (depth > 64 || !memo_->open.insert(entity).second) return SIZE_MAX;
  const char* text = AsChars(entity->content);
  size_t length = std::strlen(text);
  size_t size = 0;
  for (size_t i = 0; i < length;) {
    const char* amp = static_cast<const char*>(std::memchr(text + i, '&', length - i));
    size_t stop = amp ? static_cast<size_t>(amp - text) : length;
    size = SaturatingAdd(size, stop - i);
    if (!amp) break;
    const char* semicolon = static_cast<const char*>(std::memchr(amp, ';', length - stop));
    if (!semicolon || amp[1] == '#') {
      size_t end = semicolon ? static_cast<size_t>(semicolon - text) + 1 : length;
      size = SaturatingAdd(size, end - stop);
      i = end;
      continue;
    }
    std::string name(amp + 1, semicolon);
    xmlEntityPtr inner = xmlGetPredefinedEntity(AsXml(name.c_str()));
    if (inner) {
      size = SaturatingAdd(size, 1);
    } else {
      inner = main_ && main_->myDoc ? xmlGetDocEntity(main_->myDoc, AsXml(name.c_str())) : nullptr;
      size = SaturatingAdd(size, inner ? ExpandedSize(inner, depth + 1) : name.size() + 2);
    }
    i = static_cast<size_t>(semicolon - text) + 1;
  }
  memo_->open.erase(entity);
  memo_->sizes.emplace(entity, size);
  return size;
}

}  // namespace detail

namespace {

// One evaluation context per thread, shared by every document, with the
// compiled expressions by text. Making a context registers all of XPath's
// functions, which costs more than the few expressions a small document
// (a table's subtree, a pasted fragment) is ever asked. Dynamic expressions
// (names spliced in) are many, so the cache is bounded.
class XPathEngine {
 public:
  XPathEngine() : context_(xmlXPathNewContext(nullptr)) {}
  ~XPathEngine() {
    Clear();
    if (context_) xmlXPathFreeContext(context_);
  }
  XPathEngine(const XPathEngine&) = delete;
  XPathEngine& operator=(const XPathEngine&) = delete;

  static XPathEngine& OfThisThread() {
    thread_local XPathEngine engine;
    return engine;
  }

  // The result of `xpath` at `node` of `doc`, owned by the caller; null
  // when the expression does not compile.
  xmlXPathObjectPtr Evaluate(xmlDocPtr doc, xmlNodePtr node, std::string_view xpath) {
    if (!context_) return nullptr;
    xmlXPathCompExprPtr expr = Compile(xpath);
    if (!expr) return nullptr;
    context_->doc = doc;
    context_->node = node;
    xmlXPathObjectPtr result = xmlXPathCompiledEval(expr, context_);
    // No document outlives its handles' use of the context.
    context_->doc = nullptr;
    context_->node = nullptr;
    return result;
  }

 private:
  void Clear() {
    for (auto& [text, expr] : compiled_)
      if (expr) xmlXPathFreeCompExpr(expr);
    compiled_.clear();
  }
  xmlXPathCompExprPtr Compile(std::string_view xpath) {
    auto it = compiled_.find(std::string(xpath));
    if (it != compiled_.end()) return it->second;
    if (compiled_.size() >= kMaxEntries) Clear();
    std::string text(xpath);
    xmlXPathCompExprPtr expr = xmlXPathCtxtCompile(context_, AsXml(text.c_str()));
    compiled_.emplace(std::move(text), expr);  // a failed compile is cached as null
    return expr;
  }

  static constexpr size_t kMaxEntries = 4096;
  xmlXPathContextPtr context_;
  std::unordered_map<std::string, xmlXPathCompExprPtr> compiled_;
};

xmlXPathObjectPtr Evaluate(xmlNodePtr context_node, std::string_view xpath) {
  return XPathEngine::OfThisThread().Evaluate(context_node->doc, context_node, xpath);
}

}  // namespace

// ---- ParseResult ---------------------------------------------------------

std::string ParseResult::Describe() const {
  if (ok) return {};
  std::string text = reason.empty() ? std::string("the text is not well-formed XML") : reason;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (line > 0 && column > 0) text += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
  else if (line > 0) text += " (line " + std::to_string(line) + ")";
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
  xmlXPathObjectPtr result = Evaluate(node_, xpath);
  Node found;
  if (result && result->type == XPATH_NODESET && result->nodesetval && result->nodesetval->nodeNr > 0)
    found = Node(result->nodesetval->nodeTab[0], doc_);
  xmlXPathFreeObject(result);
  return found;
}

NodeList Node::SelectNodes(std::string_view xpath) const {
  if (!node_ || !doc_) return {};
  xmlXPathObjectPtr result = Evaluate(node_, xpath);
  std::vector<xmlNodePtr> nodes;
  if (result && result->type == XPATH_NODESET && result->nodesetval) {
    nodes.assign(result->nodesetval->nodeTab, result->nodesetval->nodeTab + result->nodesetval->nodeNr);
  }
  xmlXPathFreeObject(result);
  return NodeList(std::move(nodes), doc_);
}

namespace {
// A number result as a count: nothing for negative and NaN, saturated above.
size_t CountOf(double value) {
  if (!(value > 0)) return 0;
  if (value >= 18446744073709551616.0) return SIZE_MAX;
  return static_cast<size_t>(value);
}
}  // namespace

size_t Node::CountNodes(std::string_view xpath) const {
  if (!node_ || !doc_) return 0;
  xmlXPathObjectPtr result = Evaluate(node_, xpath);
  size_t count = 0;
  if (result) {
    if (result->type == XPATH_NODESET && result->nodesetval) count = static_cast<size_t>(result->nodesetval->nodeNr);
    else if (result->type == XPATH_NUMBER) count = CountOf(result->floatval);
  }
  xmlXPathFreeObject(result);
  return count;
}

Node Node::FirstChild() const { return node_ ? Node(node_->children, doc_) : Node(); }
Node Node::Parent() const { return node_ ? Node(node_->parent, doc_) : Node(); }
Node Node::NextSibling() const { return node_ ? Node(node_->next, doc_) : Node(); }

Node Node::FirstChildElement() const {
  if (!node_) return {};
  for (xmlNodePtr child = node_->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) return Node(child, doc_);
  return {};
}

Node Node::NextSiblingElement() const {
  if (!node_) return {};
  for (xmlNodePtr next = node_->next; next; next = next->next)
    if (next->type == XML_ELEMENT_NODE) return Node(next, doc_);
  return {};
}

std::string Node::NamespaceUri() const {
  if (!node_ || (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE) || !node_->ns ||
      !node_->ns->href)
    return {};
  return AsChars(node_->ns->href);
}

std::vector<std::pair<std::string, std::string>> Node::NamespaceDeclarations() const {
  std::vector<std::pair<std::string, std::string>> declared;
  if (!node_ || node_->type != XML_ELEMENT_NODE) return declared;
  for (xmlNsPtr ns = node_->nsDef; ns; ns = ns->next)
    declared.emplace_back(ns->prefix ? AsChars(ns->prefix) : "", ns->href ? AsChars(ns->href) : "");
  return declared;
}

std::string Node::OuterXmlUtf8() const {
  if (!node_ || !doc_) return {};
  xmlBufferPtr buffer = xmlBufferCreate();
  if (!buffer) return {};
  xmlNodeDump(buffer, node_->doc, node_, 0, 0);
  std::string xml(reinterpret_cast<const char*>(xmlBufferContent(buffer)), static_cast<size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return xml;
}

namespace {

bool IsSelfOrAncestor(xmlNodePtr candidate, xmlNodePtr node) {
  for (xmlNodePtr p = node; p; p = p->parent)
    if (p == candidate) return true;
  return false;
}

bool CanBeChild(xmlNodePtr node) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE: return true;
    default: return false;
  }
}

// Whether `child` may be placed under `parent` in place of `replaced` (or
// appended, when null): same document, no cycle, and the document node
// holds one root element and no character data.
bool CanPlace(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr replaced) {
  if (parent->doc != child->doc || !CanBeChild(child) || IsSelfOrAncestor(child, parent)) return false;
  if (parent->type == XML_ELEMENT_NODE) return true;
  if (parent->type != XML_DOCUMENT_NODE) return false;
  if (child->type == XML_COMMENT_NODE || child->type == XML_PI_NODE) return true;
  if (child->type != XML_ELEMENT_NODE) return false;
  xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent));
  return root == nullptr || root == replaced || root == child;
}

}  // namespace

bool Node::SetAttribute(const char* name, std::u16string_view value) {
  if (!node_ || node_->type != XML_ELEMENT_NODE) return false;
  const std::string utf8 = com::Narrow(value);
  return xmlSetProp(node_, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(utf8.c_str())) !=
         nullptr;
}

bool Node::ReplaceChild(Node new_child, Node old_child) {
  if (!node_ || !new_child.node_ || !old_child.node_ || old_child.node_->parent != node_) return false;
  if (!doc_ || doc_->doc_ != node_->doc) return false;  // a handle of a moved-from Document
  if (new_child.node_ == old_child.node_) return true;
  if (!CanPlace(node_, new_child.node_, old_child.node_)) return false;
  // Unlinks the new child from its old place; adjacent text is not merged.
  xmlNodePtr removed = xmlReplaceNode(old_child.node_, new_child.node_);
  if (removed) doc_->loose_.push_back(removed);
  return true;
}

bool Node::AppendChild(Node child) {
  if (!node_ || !child.node_) return false;
  if (!doc_ || doc_->doc_ != node_->doc) return false;
  xmlNodePtr c = child.node_;
  if (!CanPlace(node_, c, nullptr)) return false;
  xmlUnlinkNode(c);
  // Linked by hand: xmlAddChild merges a text node into a text neighbour
  // and frees it, which would leave the caller's handle dangling.
  c->parent = node_;
  c->prev = node_->last;
  c->next = nullptr;
  if (node_->last) node_->last->next = c;
  else node_->children = c;
  node_->last = c;
  return true;
}

// ---- Document ------------------------------------------------------------

Document::Document() { InitialiseXmlLibrary(); }
Document::~Document() { Reset(); }
Document::Document(Document&& other) noexcept
    : doc_(other.doc_), loose_(std::move(other.loose_)) {
  other.doc_ = nullptr;
  other.loose_.clear();
}
Document& Document::operator=(Document&& other) noexcept {
  if (this != &other) {
    Reset();
    doc_ = other.doc_;
    loose_ = std::move(other.loose_);
    other.doc_ = nullptr;
    other.loose_.clear();
  }
  return *this;
}

Document Document::Adopt(_xmlDoc* doc) {
  Document adopted;
  adopted.doc_ = doc;
  return adopted;
}

void Document::Reset() {
  // Loose nodes that are not in any tree own their subtrees; find them all
  // before freeing any, and free them while the document (and so its name
  // dictionary) still exists.
  std::sort(loose_.begin(), loose_.end());
  loose_.erase(std::unique(loose_.begin(), loose_.end()), loose_.end());
  std::vector<xmlNodePtr> roots;
  for (xmlNodePtr node : loose_)
    if (!node->parent) roots.push_back(node);
  for (xmlNodePtr node : roots) xmlFreeNode(node);
  loose_.clear();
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
  detail::EntityGuard guard(utf8.size());
  guard.Attach(ctxt);
  // The text is already UTF-8 whatever its declaration says.
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", kParseOptions);
  if (guard.exceeded()) {
    if (doc) xmlFreeDoc(doc);
    doc = nullptr;
    result.reason = detail::EntityGuard::kExceededReason;
  } else if (doc && ctxt->wellFormed && xmlDocGetRootElement(doc)) {
    doc_ = doc;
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
  if (utf8.size() > static_cast<size_t>(INT32_MAX)) return {};
  xmlNodePtr node = xmlNewCDataBlock(doc_, AsXml(utf8.c_str()), static_cast<int>(utf8.size()));
  if (node) loose_.push_back(node);
  return Node(node, this);
}

Node Document::CreateElement(std::string_view name) {
  if (!doc_) return {};
  std::string n(name);
  // A name that is no XML name would serialise into mark-up that does not parse.
  if (n.size() != std::strlen(n.c_str()) || xmlValidateName(AsXml(n.c_str()), 0) != 0) return {};
  xmlNodePtr node = xmlNewDocNode(doc_, nullptr, AsXml(n.c_str()), nullptr);
  if (node) loose_.push_back(node);
  return Node(node, this);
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
