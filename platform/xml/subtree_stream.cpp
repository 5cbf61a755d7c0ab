// Builds the chosen subtrees from SAX events into small libxml2 documents.
#include "platform/xml/subtree_stream.h"

#include <libxml/tree.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/com/bstr.h"
#include "platform/parallel/allocator.h"
#include "platform/parallel/ordered_work.h"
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

// Subtrees on their way from the parsing thread to the visiting one, and
// back again once visited: a tree is freed on the thread that built it,
// where the allocator takes its memory back cheapest. A few trees at a
// time, so memory stays bounded when visits are slower than the parse.
class SubtreeQueue {
 public:
  static constexpr size_t kCapacity = 8;

  // Parser side: frees the visited trees, waits for room; E_ABORT once the
  // visitor has given up.
  com::HRESULT Push(size_t path_index, Document subtree) {
    std::unique_lock lock(mutex_);
    for (;;) {
      FreeVisited(lock);
      if (abandoned_) return com::E_ABORT;
      if (items_.size() < kCapacity) break;
      parser_wake_.wait(lock, [&] { return abandoned_ || items_.size() < kCapacity || !visited_.empty(); });
    }
    items_.push_back(Item{path_index, std::move(subtree)});
    lock.unlock();
    ready_.notify_one();
    return com::S_OK;
  }
  // Parser side, after the parse: hands over the outcome, then frees the
  // trees still being visited until the visitor is done.
  void Close(ParseResult outcome, std::exception_ptr failure) {
    std::unique_lock lock(mutex_);
    closed_ = true;
    outcome_ = std::move(outcome);
    parse_failure_ = failure;
    ready_.notify_one();
    for (;;) {
      FreeVisited(lock);
      if (visitor_done_) return;
      parser_wake_.wait(lock, [&] { return visitor_done_ || !visited_.empty(); });
    }
  }

  // Visitor side: the next subtree, or false when the parse has ended.
  bool Pop(size_t& path_index, Document& subtree) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return closed_ || !items_.empty(); });
    if (items_.empty()) return false;
    path_index = items_.front().path_index;
    subtree = std::move(items_.front().subtree);
    items_.pop_front();
    lock.unlock();
    parser_wake_.notify_one();
    return true;
  }
  // Visitor side: gives a visited tree back to be freed.
  void Return(Document subtree) {
    {
      std::lock_guard lock(mutex_);
      visited_.push_back(std::move(subtree));
    }
    parser_wake_.notify_one();
  }
  // Visitor side: stops the parser at its next subtree.
  void Abandon() {
    {
      std::lock_guard lock(mutex_);
      abandoned_ = true;
    }
    parser_wake_.notify_one();
  }
  // Visitor side, last: no more trees come back.
  void VisitorDone() {
    {
      std::lock_guard lock(mutex_);
      visitor_done_ = true;
      // Trees not visited go back too.
      for (Item& item : items_) visited_.push_back(std::move(item.subtree));
      items_.clear();
    }
    parser_wake_.notify_one();
  }

  const ParseResult& outcome() const { return outcome_; }
  std::exception_ptr parse_failure() const { return parse_failure_; }

 private:
  // Frees the trees given back, outside the lock.
  void FreeVisited(std::unique_lock<std::mutex>& lock) {
    while (!visited_.empty()) {
      std::deque<Document> spent;
      spent.swap(visited_);
      lock.unlock();
      spent.clear();
      lock.lock();
    }
  }

  struct Item {
    size_t path_index;
    Document subtree;
  };
  std::mutex mutex_;
  std::condition_variable ready_, parser_wake_;
  std::deque<Item> items_;
  std::deque<Document> visited_;
  bool closed_ = false, abandoned_ = false, visitor_done_ = false;
  ParseResult outcome_;
  std::exception_ptr parse_failure_;
};

// On the caller's thread alone.
ParseResult ReadInTurn(std::u16string_view text, const std::vector<SubtreePath>& paths, const SubtreeVisitor& visit) {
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

}  // namespace

ParseResult ReadSubtrees(std::u16string_view text, const std::vector<SubtreePath>& paths,
                         const SubtreeVisitor& visit, SubtreeReading reading) {
  InitialiseXmlLibrary();
  if (reading == SubtreeReading::InTurn || parallel::WorkerThreads() <= 1 || !parallel::AllocatorScalesAcrossThreads())
    return ReadInTurn(text, paths, visit);

  SubtreeQueue queue;
  std::thread parser([&] {
    InitialiseXmlLibrary();
    ParseResult outcome;
    std::exception_ptr failure;
    try {
      outcome = Parse(text, paths, [&](size_t path_index, Document subtree) {
        return queue.Push(path_index, std::move(subtree));
      });
    } catch (...) {
      failure = std::current_exception();
    }
    queue.Close(std::move(outcome), failure);
  });
  std::exception_ptr failure;
  size_t path_index = 0;
  Document subtree;
  while (queue.Pop(path_index, subtree)) {
    try {
      visit(path_index, subtree);
    } catch (...) {
      failure = std::current_exception();
      queue.Abandon();
    }
    queue.Return(std::move(subtree));
    if (failure) break;
  }
  queue.VisitorDone();
  parser.join();
  if (failure) std::rethrow_exception(failure);
  if (queue.parse_failure()) std::rethrow_exception(queue.parse_failure());
  return queue.outcome();
}

}  // namespace tabulyx::xml
