// Tests of the XML document: loading, selection, attribute access, editing
// and serialising.
#include "platform/xml/dom.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/bstr.h"

namespace tabulyx::xml {
namespace {

// Converts a UTF-16 string to UTF-8 with com::Narrow, so failure messages can print DOM text and
// byte strings can be compared with it.
std::string Utf8(const std::u16string& s) { return com::Narrow(s); }

// Shared fixture: a Document root with two tables, T1 holding two axes and T2 empty; the counts of
// 2 tables and 2 axes asserted below come from this text.
constexpr char kReport[] =
    "<Document Description='Survey'>"
    "<Tables><Table Name='T1' Base='-1'><Axes><Axis Name='Side'/><Axis Name='Top'/></Axes></Table>"
    "<Table Name='T2'/></Tables></Document>";

// Loads UTF-8 text into a fresh Document and records a non-fatal failure with the parser's
// description if loading fails, yet still returns the document so the calling test goes on.
Document Loaded(std::string_view text) {
  Document doc;
  ParseResult r = doc.LoadUtf8(text);
  EXPECT_TRUE(r.ok) << r.Describe();
  return doc;
}

// ---- Loading -------------------------------------------------------------

TEST(DomLoad, FailedLoadLeavesAnEmptyDocumentThatSelectsNothing) {
  Document doc = Loaded(kReport);
  ParseResult r = doc.LoadUtf8("<a>\n<b></a>");
  // ParseResult converts to bool, giving the same answer as its ok field.
  EXPECT_FALSE(r);
  EXPECT_EQ(r.line, 2);
  EXPECT_GT(r.column, 0);
  EXPECT_NE(r.Describe().find("(line 2, column"), std::string::npos) << r.Describe();
  // The earlier content is gone, not kept half-way.
  EXPECT_TRUE(doc.IsEmpty());
  EXPECT_TRUE(doc.DocumentElement().IsNull());
  EXPECT_TRUE(doc.SelectSingleNode("//Table").IsNull());
  EXPECT_TRUE(doc.SelectNodes("//Table").empty());
  // An empty document serialises to an empty string, with no declaration or whitespace.
  EXPECT_EQ(doc.Serialize(), u"");
}

TEST(DomLoad, RejectsTextThatIsNotADocument) {
  // Each text fails for its own reason: empty or blank input, no element, an unclosed element,
  // mismatched tags, two root elements, or a duplicated attribute.
  for (const char* text : {"", "   ", "text only", "<a>", "<a></b>", "<a/><b/>", "<a x='1' x='2'/>"}) {
    Document doc;
    ParseResult r = doc.LoadUtf8(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_FALSE(r.Describe().empty()) << text;
    EXPECT_TRUE(doc.IsEmpty()) << text;
  }
}

TEST(DomLoad, Utf16TextIgnoresTheDeclaredEncoding) {
  // A string is already decoded: whatever the declaration names, the
  // characters stay as they are.
  for (const char16_t* text : {u"\uFEFF<r>\u00e9\u4e2d\U0001F600</r>",
                               u"<?xml version='1.0' encoding='UTF-16'?><r>\u00e9\u4e2d\U0001F600</r>",
                               u"<?xml version='1.0' encoding='ISO-8859-1'?><r>\u00e9\u4e2d\U0001F600</r>",
                               u"<?xml version='1.0' encoding='no-such-charset'?><r>\u00e9\u4e2d\U0001F600</r>"}) {
    Document doc;
    // Load takes already decoded UTF-16, so a byte order mark or any declared encoding, even an
    // unknown one, must leave the characters unchanged.
    ParseResult r = doc.Load(text);
    ASSERT_TRUE(r.ok) << r.Describe();
    // The expected text includes a character outside the BMP, held as a surrogate pair in the
    // u16string.
    EXPECT_EQ(doc.DocumentElement().Text(), u"\u00e9\u4e2d\U0001F600");
  }
}

TEST(DomLoad, ReloadingReplacesTheDocument) {
  Document doc = Loaded(kReport);
  ASSERT_TRUE(doc.SelectSingleNode("//Table[@Name='T1']"));
  // A successful load replaces the whole tree, so T1 from the earlier content must not remain
  // beside the new one.
  ASSERT_TRUE(doc.LoadUtf8("<other><Table Name='X'/></other>"));
  EXPECT_TRUE(doc.SelectSingleNode("//Table[@Name='T1']").IsNull());
  EXPECT_EQ(doc.SelectNodes("//Table").size(), 1u);
}

// ---- Selection -----------------------------------------------------------

TEST(DomSelect, AbsoluteRelativeAndCounted) {
  Document doc = Loaded(kReport);
  NodeList tables = doc.SelectNodes("/Document/Tables/Table");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].AttributeOr("Name"), u"T1");
  EXPECT_EQ(tables[1].AttributeOr("Name"), u"T2");
  // Indexing past the end of a NodeList gives a null Node rather than failing.
  EXPECT_TRUE(tables[2].IsNull());

  Node t1 = tables[0];
  EXPECT_EQ(t1.SelectNodes("Axes/Axis").size(), 2u);
  // XPath positions count from 1, so Axis[2] is the second axis, Top.
  EXPECT_EQ(t1.SelectSingleNode("Axes/Axis[2]").AttributeOr("Name"), u"Top");
  EXPECT_EQ(t1.SelectSingleNode("..").Name(), u"Tables");
  EXPECT_EQ(t1.CountNodes("Axes/Axis"), 2u);
  // CountNodes accepts a count() expression as well as a node-set path; both give 2 axes here.
  EXPECT_EQ(doc.Root().CountNodes("count(//Axis)"), 2u);
  EXPECT_EQ(doc.Root().CountNodes("count(//Missing)"), 0u);

  size_t seen = 0;
  // IsElementNamed returns a bool, which adds as 0 or 1.
  for (Node t : tables) seen += t.IsElementNamed("Table");
  EXPECT_EQ(seen, 2u);
}

TEST(DomSelect, BadOrEmptySelectionsGiveNothing) {
  Document doc = Loaded(kReport);
  // Each expression either matches nothing or does not compile; all three selection calls must
  // treat a syntax error like an empty result.
  for (const char* xpath : {"//Missing", "/Document/[", "", "count(", "//Table[@Name='T1'"}) {
    EXPECT_TRUE(doc.SelectSingleNode(xpath).IsNull()) << xpath;
    EXPECT_TRUE(doc.SelectNodes(xpath).empty()) << xpath;
    EXPECT_EQ(doc.Root().CountNodes(xpath), 0u) << xpath;
  }
  // A non-node result selects no node.
  EXPECT_TRUE(doc.SelectSingleNode("string(//Table/@Name)").IsNull());
}

TEST(DomSelect, CountOfNonFiniteOrNegativeNumbersStaysDefined) {
  Document doc = Loaded(kReport);
  Node root = doc.Root();
  // A numeric result becomes a count: a negative number or NaN gives 0, infinity or a number too
  // large for size_t gives SIZE_MAX, and a fraction is cut off, so 2.7 gives 2.
  EXPECT_EQ(root.CountNodes("-3"), 0u);
  EXPECT_EQ(root.CountNodes("0 div 0"), 0u);
  EXPECT_EQ(root.CountNodes("1 div 0"), SIZE_MAX);
  EXPECT_EQ(root.CountNodes("1e300"), SIZE_MAX);
  EXPECT_EQ(root.CountNodes("2.7"), 2u);
}

TEST(DomSelect, ManyDistinctExpressionsKeepWorking) {
  // Expressions with spliced names are cached; the cache is bounded and
  // must keep answering correctly when it is recycled.
  Document doc = Loaded(kReport);
  // i % 3 picks T0, T1 or T2, and T0 does not exist, so every third expression matches nothing;
  // the n<i> alternative makes all 10000 expression texts distinct.
  for (int i = 0; i < 10000; ++i) {
    std::string xpath = "//Table[@Name='T" + std::to_string(i % 3) + "' or @Name='n" + std::to_string(i) + "']";
    ASSERT_EQ(doc.SelectNodes(xpath).size(), (i % 3 == 0) ? 0u : 1u) << xpath;
  }
}

TEST(DomSelect, NullNodesAnswerNothing) {
  // A default-constructed Node is null, and every accessor below must answer with an empty or
  // absent value.
  Node none;
  EXPECT_TRUE(none.IsNull());
  EXPECT_FALSE(none.IsElement());
  EXPECT_EQ(none.Name(), u"");
  EXPECT_EQ(none.Text(), u"");
  EXPECT_FALSE(none.Attribute("x").has_value());
  EXPECT_EQ(none.AttributeOr("x", u"fallback"), u"fallback");
  EXPECT_FALSE(none.HasAttribute("x"));
  EXPECT_TRUE(none.SelectSingleNode("*").IsNull());
  EXPECT_TRUE(none.SelectNodes("*").empty());
  EXPECT_TRUE(none.FirstChild().IsNull());
  EXPECT_TRUE(none.Parent().IsNull());
  // Calls chained on a null node stay null, so a path can be walked without checking each step.
  EXPECT_TRUE(none.SelectSingleNode("a").SelectSingleNode("b").Parent().IsNull());

  Document empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.SelectSingleNode("/").IsNull());
  // An empty document creates no nodes; both factories return null.
  EXPECT_TRUE(empty.CreateElement("x").IsNull());
  EXPECT_TRUE(empty.CreateCDataSection(u"x").IsNull());
}

// ---- Attributes and text -------------------------------------------------

TEST(DomAttributes, ValuesPresenceAndComparison) {
  // The entity's replacement text holds its own escaped ampersand, so expanding ent takes two
  // levels of decoding.
  Document doc = Loaded(
      "<!DOCTYPE r [<!ENTITY co 'Quelvane &amp; Co'>]>"
      "<r plain='a &lt; b' empty='' ent='by &co;' uni='\xE4\xB8\xAD'/>");
  Node r = doc.DocumentElement();
  struct Case {
    const char* name;
    std::optional<std::u16string> value;
  } cases[] = {
      {"plain", u"a < b"},
      {"empty", u""},
      {"ent", u"by Quelvane & Co"},  // an entity keeps the value in several nodes
      {"uni", u"\u4e2d"},
      {"absent", std::nullopt},
      {"PLAIN", std::nullopt},  // names are case-sensitive
  };
  for (const Case& c : cases) {
    // Attribute, HasAttribute and AttributeOr must agree for every case: an absent name gives
    // nullopt, false and the fallback.
    EXPECT_EQ(r.Attribute(c.name), c.value) << c.name;
    EXPECT_EQ(r.HasAttribute(c.name), c.value.has_value()) << c.name;
    EXPECT_EQ(r.AttributeOr(c.name, u"-"), c.value.value_or(u"-")) << c.name;
    if (c.value) {
      // AttributeEquals takes a UTF-8 value, so the expected text is narrowed first; the appended
      // x checks that a prefix does not count as equal.
      EXPECT_TRUE(r.AttributeEquals(c.name, Utf8(*c.value))) << c.name;
      EXPECT_FALSE(r.AttributeEquals(c.name, Utf8(*c.value) + "x")) << c.name;
    } else {
      // An absent attribute does not equal even the empty string, which keeps it apart from
      // empty=''.
      EXPECT_FALSE(r.AttributeEquals(c.name, "")) << c.name;
    }
  }
}

TEST(DomText, TextOfElementsCDataAndDocument) {
  // Text joins descendant text and CDATA in document order and leaves out the comment, so the root
  // gives ab<c>&d.
  Document doc = Loaded("<r>a<b>b<![CDATA[<c>&]]></b><!--no-->d</r>");
  EXPECT_EQ(doc.DocumentElement().Text(), u"ab<c>&d");
  EXPECT_EQ(doc.DocumentElement().TextUtf8(), "ab<c>&d");
  EXPECT_EQ(doc.SelectSingleNode("//b").Text(), u"b<c>&");
  EXPECT_EQ(doc.Root().Text(), u"ab<c>&d");
  EXPECT_EQ(doc.SelectSingleNode("//b").Name(), u"b");
  EXPECT_EQ(doc.SelectSingleNode("//b/text()").Name(), u"");  // only elements and attributes have one
  // The handle from Parent must compare equal to the one from DocumentElement.
  EXPECT_EQ(doc.SelectSingleNode("//b").Parent(), doc.DocumentElement());
  // FirstChild returns the leading text node a, not the first element.
  EXPECT_EQ(doc.DocumentElement().FirstChild().Text(), u"a");
}

// ---- Editing and serialising ---------------------------------------------

TEST(DomEdit, SerializeHasNoDeclaration) {
  Document doc = Loaded("<?xml version='1.0' encoding='UTF-8'?><r a='x &amp; y'>t</r>");
  // The declaration read on load is not written back; the attribute comes out in double quotes
  // with its ampersand still escaped.
  std::u16string xml = doc.Serialize();
  EXPECT_EQ(xml.find(u"<?xml"), std::u16string::npos) << Utf8(xml);
  EXPECT_NE(xml.find(u"<r a=\"x &amp; y\">t</r>"), std::u16string::npos) << Utf8(xml);
}

TEST(DomEdit, CDataWithItsOwnTerminatorSurvivesSerialiseAndReload) {
  // The payload holds the CDATA terminator twice, once inside a longer run of brackets, so the
  // reload below checks that the full text survives serialising.
  const std::u16string payload = u"<b>bold</b> ]]> and ]]]]> & \u4e2d";
  Document doc = Loaded("<r><old>x</old></r>");
  Node r = doc.DocumentElement();
  Node cdata = doc.CreateCDataSection(payload);
  ASSERT_TRUE(cdata);
  // ReplaceChild takes the new node first and the child to replace second.
  ASSERT_TRUE(r.ReplaceChild(cdata, doc.SelectSingleNode("//old")));
  EXPECT_EQ(r.Text(), payload);

  Document again;
  ParseResult parsed = again.Load(doc.Serialize());
  ASSERT_TRUE(parsed.ok) << parsed.Describe() << "\n" << Utf8(doc.Serialize());
  EXPECT_EQ(again.DocumentElement().Text(), payload);
}

TEST(DomEdit, ReplaceChildChecksItsArguments) {
  Document doc = Loaded("<r><a/><b><c/></b></r>");
  Node r = doc.DocumentElement();
  Node a = doc.SelectSingleNode("//a");
  Node c = doc.SelectSingleNode("//c");
  Node fresh = doc.CreateElement("n");
  // Only a direct child can be replaced.
  EXPECT_FALSE(r.ReplaceChild(fresh, c));       // c is a grandchild
  EXPECT_FALSE(r.ReplaceChild(Node(), a));
  EXPECT_FALSE(r.ReplaceChild(fresh, Node()));
  EXPECT_FALSE(Node().ReplaceChild(fresh, a));
  // Replacing a child by an ancestor would make a cycle.
  EXPECT_FALSE(doc.SelectSingleNode("//b").ReplaceChild(r, c));
  // None of the refused calls changed the tree, so this replacement still leaves exactly two
  // children, n and b.
  EXPECT_TRUE(r.ReplaceChild(fresh, a));
  EXPECT_EQ(doc.Root().CountNodes("/r/*"), 2u);
  EXPECT_TRUE(doc.SelectSingleNode("/r/n"));
}

TEST(DomEdit, ReplacedNodeStaysUsableWhileTheDocumentLives) {
  Document doc = Loaded("<r><old k='v'>text</old></r>");
  Node old = doc.SelectSingleNode("//old");
  ASSERT_TRUE(doc.DocumentElement().ReplaceChild(doc.CreateElement("new"), old));
  // The handle promised to stay valid: the removed node is detached, not freed.
  EXPECT_EQ(old.Text(), u"text");
  EXPECT_EQ(old.AttributeOr("k"), u"v");
  // The detached node no longer has a parent.
  EXPECT_TRUE(old.Parent().IsNull());
  // And it can go back into the tree.
  EXPECT_TRUE(doc.DocumentElement().AppendChild(old));
  EXPECT_EQ(doc.DocumentElement().Text(), u"text");
}

TEST(DomEdit, AppendChildMovesANodeThatIsAlreadyInTheTree) {
  Document doc = Loaded("<r><a><x>1</x></a><b/></r>");
  Node x = doc.SelectSingleNode("//x");
  Node b = doc.SelectSingleNode("//b");
  // Appending a node that already has a parent moves it; the one x left and its new parent confirm
  // it was not copied.
  ASSERT_TRUE(b.AppendChild(x));
  EXPECT_EQ(doc.SelectNodes("//x").size(), 1u);
  EXPECT_EQ(x.Parent(), b);
  EXPECT_TRUE(doc.SelectSingleNode("/r/a/*").IsNull());
  Document again;
  ASSERT_TRUE(again.Load(doc.Serialize()));
  EXPECT_EQ(again.SelectSingleNode("/r/b/x").Text(), u"1");
}

TEST(DomEdit, AppendChildKeepsTextNodesApart) {
  // libxml2 would merge adjacent text nodes and free the appended one,
  // leaving the caller's handle dangling.
  Document doc = Loaded("<r><a>one</a><b>two</b></r>");
  // The handle to the text node is kept across the move to check that it still refers to a live
  // node afterwards.
  Node two = doc.SelectSingleNode("//b/text()");
  Node a = doc.SelectSingleNode("//a");
  ASSERT_TRUE(a.AppendChild(two));
  EXPECT_EQ(two.Text(), u"two");
  EXPECT_EQ(two.Parent(), a);
  // a now holds two separate text nodes whose joined text is onetwo.
  EXPECT_EQ(a.Text(), u"onetwo");
  EXPECT_EQ(doc.SelectSingleNode("//b").Text(), u"");
}

TEST(DomEdit, AppendChildRefusesCyclesAndForeignNodes) {
  Document doc = Loaded("<r><a><b/></a></r>");
  Document other = Loaded("<o/>");
  Node r = doc.DocumentElement();
  Node a = doc.SelectSingleNode("//a");
  Node b = doc.SelectSingleNode("//b");
  EXPECT_FALSE(b.AppendChild(a));  // its own ancestor
  EXPECT_FALSE(a.AppendChild(a));
  // The document node itself cannot become a child.
  EXPECT_FALSE(r.AppendChild(doc.Root()));
  // Nodes of another document, whether in its tree or just created, are refused.
  EXPECT_FALSE(r.AppendChild(other.DocumentElement()));
  EXPECT_FALSE(r.AppendChild(other.CreateElement("foreign")));
  EXPECT_FALSE(r.AppendChild(Node()));
  // The document node may hold only one element.
  EXPECT_FALSE(doc.Root().AppendChild(doc.CreateElement("second")));  // one root element only
  // None of the refused appends changed the tree; Serialize ends its output with a newline.
  EXPECT_EQ(Utf8(doc.Serialize()), "<r><a><b/></a></r>\n");
}

TEST(DomEdit, CreateElementRefusesNamesThatAreNotXmlNames) {
  Document doc = Loaded("<r/>");
  // Empty names, names with a space or markup character, and names starting with a digit or hyphen
  // are refused.
  for (const char* bad : {"", "a b", "1a", "a<b", "a>", "a\"", "-x"}) EXPECT_TRUE(doc.CreateElement(bad).IsNull()) << bad;
  Node ok = doc.CreateElement("Table_1.x");
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok.IsElementNamed("Table_1.x"));
}

TEST(DomEdit, MovedDocumentKeepsItsContent) {
  Document a = Loaded(kReport);
  // The moved-from document is left empty.
  Document b = std::move(a);
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(b.SelectNodes("//Table").size(), 2u);
  Document c;
  c = std::move(b);
  EXPECT_EQ(c.SelectSingleNode("//Table").AttributeOr("Name"), u"T1");
}

TEST(DomEscape, EscapesCharacterDataOnly) {
  // Only &, < and > are replaced; double and single quotes are left as they are.
  EXPECT_EQ(EscapeText(u"a & b < c > d \"e\" 'f'"), u"a &amp; b &lt; c &gt; d \"e\" 'f'");
  EXPECT_EQ(EscapeText(u""), u"");
}

}  // namespace
}  // namespace tabulyx::xml
