// XML documents with XPath 1.0 selection, over libxml2 (the stand-in for the
// MSXML DOM). Parsing never touches the network or the file system: no DTD
// is loaded and no external entity is read.
//
// Handles are light: a Node is a pointer into its Document and is valid while
// the Document lives. A lookup that finds nothing returns a null Node, so
// chained navigation needs no checks (every operation of a null Node answers
// "nothing").
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xmlNode;
struct _xmlDoc;
struct _xmlParserCtxt;
struct _xmlEntity;

namespace tabulyx::xml {

class Document;
class NodeList;

class Node {
 public:
  Node() = default;
  Node(_xmlNode* node, const Document* doc) : node_(node), doc_(doc) {}

  bool IsNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }
  bool IsElement() const;
  // True for an element with this (case-sensitive) local name.
  bool IsElementNamed(std::string_view name) const;
  // Local name of an element or attribute; empty for others.
  std::u16string Name() const;

  // The text content of the node and everything below it (MSXML's `text`).
  std::u16string Text() const;
  // Same, as UTF-8 without conversion.
  std::string TextUtf8() const;

  // An attribute's value; nullopt when the attribute is absent.
  std::optional<std::u16string> Attribute(const char* name) const;
  // An attribute's value or `fallback` when absent.
  std::u16string AttributeOr(const char* name, std::u16string_view fallback = {}) const;
  // True when the attribute is present and equal to `value` (no allocation).
  bool AttributeEquals(const char* name, std::string_view value) const;
  bool HasAttribute(const char* name) const;
  // Sets (adds or replaces) an attribute of an element; false for a null
  // node or one that is not an element.
  bool SetAttribute(const char* name, std::u16string_view value);

  // XPath 1.0 selection with this node as context. A malformed expression or
  // a selection that yields no node gives a null Node / an empty list.
  Node SelectSingleNode(std::string_view xpath) const;
  NodeList SelectNodes(std::string_view xpath) const;
  // Number of nodes an expression selects (or the value of a count()).
  size_t CountNodes(std::string_view xpath) const;

  Node FirstChild() const;
  Node NextSibling() const;
  Node Parent() const;
  // The first child element / the next sibling element; null when none.
  Node FirstChildElement() const;
  Node NextSiblingElement() const;
  // The namespace URI of an element or attribute (UTF-8); empty for none.
  std::string NamespaceUri() const;
  // The namespace prefixes this element declares itself, with their URIs
  // ("" for the default namespace).
  std::vector<std::pair<std::string, std::string>> NamespaceDeclarations() const;
  // The node serialised as it stands, UTF-8 (the namespaces its ancestors
  // declare are not repeated on it).
  std::string OuterXmlUtf8() const;
  // Replaces the child `old_child` by `new_child` (moved from wherever it
  // was); `old_child` stays valid, detached. False when `old_child` is not a
  // child of this node, either is null, `new_child` belongs to another
  // document or is this node or one of its ancestors.
  bool ReplaceChild(Node new_child, Node old_child);
  // Appends `child` as the last child, moving it from wherever it was; the
  // same refusals as ReplaceChild, and a document keeps one root element.
  bool AppendChild(Node child);

  _xmlNode* raw() const { return node_; }
  const Document* document() const { return doc_; }
  friend bool operator==(const Node& a, const Node& b) { return a.node_ == b.node_; }

 private:
  _xmlNode* node_ = nullptr;
  const Document* doc_ = nullptr;
};

class NodeList {
 public:
  NodeList() = default;
  NodeList(std::vector<_xmlNode*> nodes, const Document* doc) : nodes_(std::move(nodes)), doc_(doc) {}
  size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  // The i-th node; a null Node past the end.
  Node operator[](size_t i) const { return i < nodes_.size() ? Node(nodes_[i], doc_) : Node(); }

  class iterator {
   public:
    iterator(const NodeList* list, size_t i) : list_(list), i_(i) {}
    Node operator*() const { return (*list_)[i_]; }
    iterator& operator++() { ++i_; return *this; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }
   private:
    const NodeList* list_;
    size_t i_;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, nodes_.size()); }

 private:
  std::vector<_xmlNode*> nodes_;
  const Document* doc_ = nullptr;
};

// Outcome of a parse: ok, or the parser's reason with its line and column.
struct ParseResult {
  bool ok = false;
  std::string reason;  // e.g. "Opening and ending tag mismatch: a line 1 and b"
  int line = 0;
  int column = 0;
  explicit operator bool() const { return ok; }
  // "reason (line L, column C)", or empty when ok.
  std::string Describe() const;
};

class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;

  // Parses text (MSXML loadXML). On failure the document is left empty and
  // the result says why; an empty document selects nothing.
  ParseResult Load(std::u16string_view text);
  ParseResult LoadUtf8(std::string_view utf8);

  bool IsEmpty() const;
  Node DocumentElement() const;
  // The document node itself (context for absolute and relative paths).
  Node Root() const;

  Node SelectSingleNode(std::string_view xpath) const { return Root().SelectSingleNode(xpath); }
  NodeList SelectNodes(std::string_view xpath) const { return Root().SelectNodes(xpath); }

  // The serialised document without an XML declaration (MSXML's `xml`).
  std::u16string Serialize() const;

  // A new CDATA section node owned by this document, not yet in the tree.
  Node CreateCDataSection(std::u16string_view text);
  // A new element node owned by this document, not yet in the tree; null
  // when `name` is not an XML name.
  Node CreateElement(std::string_view name);

  // Takes ownership of a libxml2 document built elsewhere in this layer
  // (the subtree stream builds its small documents so); a null `doc` gives
  // an empty document.
  static Document Adopt(_xmlDoc* doc);

 private:
  friend class Node;
  void Reset();
  _xmlDoc* doc_ = nullptr;
  // Nodes created or removed by editing, possibly outside the tree: freed
  // with the document, so that handles to them stay valid until then.
  mutable std::vector<_xmlNode*> loose_;
};

// Turns off libxml2's console error output and its external entity loader
// for the whole process; called by every Document, idempotent.
void InitialiseXmlLibrary();

namespace detail {

// Guards one libxml2 parse (of a Document or a SaxReader) against hostile
// entities: external entities and external DTD parts are never fetched, and
// the text that entity references add is bounded, so a small document cannot
// expand into gigabytes ("billion laughs", one large entity referenced many
// times). Attach it to the parser context before parsing; it takes the
// context's `_private` pointer, which stays valid in the contexts libxml2
// derives for parsing entity content.
class EntityGuard {
 public:
  // Entity references may add up to max(input_size, kMinBudget) bytes.
  explicit EntityGuard(size_t input_size);
  ~EntityGuard();
  EntityGuard(const EntityGuard&) = delete;
  EntityGuard& operator=(const EntityGuard&) = delete;

  static constexpr size_t kMinBudget = size_t{16} << 20;

  void Attach(_xmlParserCtxt* ctxt);
  // The guard attached to a context (or to the one it was derived from).
  static EntityGuard* Of(void* ctxt);

  // True when the parse was stopped because the budget ran out.
  bool exceeded() const { return exceeded_; }
  // The reason to report when exceeded.
  static constexpr const char* kExceededReason = "The document's entities expand to too much text";

  // Charges `size` bytes of expansion; false (and the parse is stopped) when
  // the budget is exhausted.
  bool Spend(_xmlParserCtxt* ctxt, size_t size);
  // The length of an entity's replacement text with every reference in it
  // expanded (memoised; saturates at SIZE_MAX for loops and deep chains).
  size_t ExpandedSize(_xmlEntity* entity);
  _xmlParserCtxt* main() const { return main_; }

 private:
  size_t ExpandedSize(_xmlEntity* entity, int depth);
  struct Memo;
  std::unique_ptr<Memo> memo_;
  _xmlParserCtxt* main_ = nullptr;
  size_t budget_;
  size_t spent_ = 0;
  bool exceeded_ = false;
};

}  // namespace detail

// Text with the XML special characters of character data escaped (&, <, >).
std::u16string EscapeText(std::u16string_view text);

}  // namespace tabulyx::xml
