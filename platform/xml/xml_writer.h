// A streaming XML writer (the stand-in for MSXML's MXXMLWriter): elements,
// attributes, escaped or raw character data and comments go out in one pass
// as UTF-8, without an XML declaration, to a sink. It writes every cell of
// large reports, so it buffers and never builds a tree.
//
//   StringSink sink;
//   XmlWriter w(sink, /*indent=*/true);
//   w.StartElement("td");
//   w.Attribute("class", u"Label");
//   w.Characters(u"A & B");               // <td class="Label">A &amp; B</td>
//   w.EndElement("td");
//   w.StartElement("br");
//   w.EndElement("br", XmlWriter::Empty::SelfClose);   // <br/>
//   w.EndDocument();
//
// Every call returns S_OK or a failure code. Failures are sticky: after a
// sink failure every later call returns that same code and writes nothing.
//
// Characters that XML cannot carry (control characters other than tab and
// line breaks, U+FFFE, U+FFFF, unpaired surrogates, invalid UTF-8) are
// written as U+FFFD, so the output always parses; raw mark-up is written
// unchanged except for the last two.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/hresult.h"

namespace tabulyx::xml {

// Where a writer's output goes: UTF-8 bytes, in order.
class XmlSink {
 public:
  virtual ~XmlSink() = default;
  // Takes the next bytes; a failure code ends the writing.
  virtual com::HRESULT Write(std::string_view bytes) = 0;
};

// Collects the output in memory.
class StringSink : public XmlSink {
 public:
  com::HRESULT Write(std::string_view bytes) override;
  const std::string& Utf8() const { return text_; }
  // Hands the output over, leaving the sink empty.
  std::string Take() {
    std::string out;
    out.swap(text_);
    return out;
  }
  // The output as UTF-16.
  std::u16string Text() const;
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

// Writes to a standard stream (an std::ofstream, say); E_FAIL once the
// stream has failed.
class StreamSink : public XmlSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  com::HRESULT Write(std::string_view bytes) override;

 private:
  std::ostream& out_;
};

class XmlWriter {
 public:
  // How EndElement closes an element that received no content at all.
  enum class Empty {
    EndTag,     // <td></td>: what every element but an HTML void element needs
    SelfClose,  // <br/>
  };

  // The sink must outlive the writer. Output is buffered: nothing is
  // guaranteed to reach the sink before Flush or EndDocument.
  explicit XmlWriter(XmlSink& sink, bool indent = false);

  // With indentation each start tag, comment and end tag of an element that
  // holds elements goes on a new line, indented by one tab per level; no
  // whitespace is ever added next to character data.
  void SetIndent(bool indent) { indent_ = indent; }
  bool indent() const { return indent_; }

  // Opens a start tag; attributes may be added until the next other call.
  // E_INVALIDARG for a name that cannot be an XML name.
  com::HRESULT StartElement(std::string_view name);
  // Adds an attribute to the open start tag; the value is escaped ("&", "<",
  // ">", '"', tab and line breaks). E_UNEXPECTED when no start tag is open.
  com::HRESULT Attribute(std::string_view name, std::u16string_view value);
  com::HRESULT Attribute(std::string_view name, std::string_view utf8_value);
  // Closes the innermost open element, which must be `name` (E_UNEXPECTED
  // otherwise). An element that received no content is closed as `empty`.
  com::HRESULT EndElement(std::string_view name, Empty empty = Empty::EndTag);
  // Character data, escaped ("&", "<", ">" and carriage returns).
  com::HRESULT Characters(std::u16string_view text);
  com::HRESULT Characters(std::string_view utf8);
  // Character data with output escaping off for this one call: mark-up
  // written as it stands.
  com::HRESULT RawCharacters(std::u16string_view markup);
  com::HRESULT RawCharacters(std::string_view utf8_markup);
  // A comment. A "--" inside, or a "-" at the end, gets a space inserted so
  // that the comment cannot end early.
  com::HRESULT Comment(std::u16string_view text);

  // Hands the buffered output to the sink.
  com::HRESULT Flush();
  // Flushes; E_UNEXPECTED (after flushing) when elements are still open
  // (for a fragment writer: elements of its own).
  com::HRESULT EndDocument();

  // Number of open elements.
  size_t depth() const { return open_.size(); }

  // Fragments: mark-up written by another writer (on another thread, say)
  // and spliced in here, byte for byte what this writer would have written.
  // Where the next content goes, as far as the layout of the output cares.
  struct Position {
    size_t depth = 0;
    bool mixed = false;       // the enclosing element holds character data: no indentation
    bool after_text = false;  // the last thing written was character data
    bool written = false;     // anything written at all
    bool operator==(const Position&) const = default;
  };
  // Closes an open start tag and tells where the next content goes.
  Position FragmentPosition();
  // A writer for a fragment to be spliced in at `at`: it starts inside
  // `at.depth` elements that it cannot close.
  XmlWriter(XmlSink& sink, bool indent, const Position& at);
  // What a fragment writer left behind, for the writer that splices it in.
  struct FragmentEnd {
    bool children = false;  // wrote elements or comments into the enclosing element
    bool text = false;      // wrote character data into it
    Position position;      // where the next content goes after it
  };
  // Only meaningful once the fragment's elements are all closed.
  FragmentEnd fragment_end() const;
  // Appends a fragment's bytes written at FragmentPosition() of this writer
  // (E_UNEXPECTED when this writer has moved on since) and takes over where
  // it ended.
  com::HRESULT AppendFragment(std::string_view bytes, const FragmentEnd& end, const Position& written_at);

 private:
  enum class Mode { Text, AttributeValue, Raw, Comment };
  struct Open {
    size_t name_at;
    size_t name_size;
    bool has_children = false;  // elements or comments
    bool has_text = false;      // character data: mixed content, never indented
  };

  void CloseStartTag();
  void NewLine(size_t level);
  void BeforeChild();
  com::HRESULT AfterWrite();
  // ` name="` after the checks; the value follows, then EndAttribute.
  com::HRESULT BeginAttribute(std::string_view name);
  com::HRESULT EndAttribute();
  template <class Text>
  void WriteText(Text text, Mode mode);
  template <class Text>
  com::HRESULT WriteContent(Text text, Mode mode);

  XmlSink& sink_;
  bool indent_;
  std::string out_;
  std::string names_;  // names of the open elements, back to back
  std::vector<Open> open_;
  std::u16string last_value_;  // the last UTF-16 attribute value
  std::string last_escaped_;   // and what it was written as
  bool tag_open_ = false;
  bool after_text_ = false;
  bool written_ = false;  // anything at all written yet
  com::HRESULT status_ = com::S_OK;
  size_t base_depth_ = 0;  // enclosing elements of a fragment writer
};

}  // namespace tabulyx::xml
