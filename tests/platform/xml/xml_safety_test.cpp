// Hostile documents against both XML readers (the DOM and the SAX reader):
// no file or network access through entities or DTDs, bounded entity
// expansion, deep nesting, huge values and broken encodings fail cleanly or
// parse correctly, and never hang or exhaust memory.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "platform/xml/sax_reader.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::xml {
namespace {

// This marker text is written into the temporary files. A test fails if it shows up in any parse
// output.
constexpr char kSecret[] = "TOP-SECRET-4711";

// Everything a SAX parse delivers, as one text.
class Collector : public SaxContentHandler {
 public:
  // Appends each attribute value followed by "|" and counts the element. Element names are not
  // recorded.
  com::HRESULT StartElement(std::u16string_view name, const SaxAttributes& attributes) override {
    for (size_t i = 0; i < attributes.Count(); ++i) text += com::Narrow(attributes.Value(i)) + "|";
    ++elements;
    return com::S_OK;
  }
  com::HRESULT EndElement(std::u16string_view) override { return com::S_OK; }
  // Chunks are appended as they arrive, so where one chunk ends and the next begins is lost. The
  // tests only compare the whole text.
  com::HRESULT Characters(std::u16string_view chunk) override {
    text += com::Narrow(chunk);
    return com::S_OK;
  }
  // Holds the attribute values and character data in document order.
  std::string text;
  size_t elements = 0;
};

// Gives both engines one result shape so that the loops over kParsers can treat them alike.
struct Outcome {
  bool ok = false;
  std::string text;  // all character data and attribute values
  std::string reason;
};

// On success, collects the root text, then every attribute value found by //@* (each after a "|"),
// then the whole serialization. A leaked value therefore shows up wherever it lands: in content,
// in an attribute or in anything the serializer writes. The reason is filled in from Describe even
// on success.
Outcome ParseWithDom(const std::string& xml) {
  Document doc;
  ParseResult r = doc.LoadUtf8(xml);
  Outcome out{r.ok, {}, r.Describe()};
  if (r.ok) {
    out.text = doc.Root().TextUtf8();
    for (Node a : doc.SelectNodes("//@*")) out.text += "|" + a.TextUtf8();
    out.text += com::Narrow(doc.Serialize());
  }
  return out;
}

// ok comes from Succeeded on the returned HRESULT, and the reason from the reader's last error
// description.
Outcome ParseWithSax(const std::string& xml) {
  Collector collector;
  SaxReader reader;
  reader.SetContentHandler(&collector);
  com::HRESULT hr = reader.ParseUtf8(xml);
  return {com::Succeeded(hr), collector.text, com::Narrow(reader.last_error().description)};
}

using Parser = std::function<Outcome(const std::string&)>;
// Each engine-wide test loops over both pairs. The name goes into the failure messages.
const std::pair<const char*, Parser> kParsers[] = {{"DOM", ParseWithDom}, {"SAX", ParseWithSax}};

std::string FileUrl(const std::string& path) { return "file://" + path; }

// Entity lolN holds ten references to lol(N-1), and lol0 is three letters. lolN therefore expands
// to 3·10^N characters: 3,000,000 for 6 levels and 3,000,000,000 for 9.
std::string LaughsDtd(int levels) {
  std::string dtd = "<!DOCTYPE lolz [<!ENTITY lol0 \"lol\">";
  for (int i = 1; i <= levels; ++i) {
    dtd += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) dtd += "&lol" + std::to_string(i - 1) + ";";
    dtd += "\">";
  }
  // The internal subset is closed with "]>". Callers that add declarations cut these two
  // characters off with substr(0, size - 2).
  return dtd + "]>";
}

std::string Repeated(const std::string& piece, size_t times) {
  std::string out;
  // Reserving up front avoids regrowth, since pieces are repeated up to 20000 times.
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

class XmlSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    // secret.txt holds the marker. evil.dtd declares an entity, leak, whose replacement text is
    // the marker, so any parser that loaded the DTD and expanded &leak; would output it.
    testing::WriteTextFile(dir.File("secret.txt"), kSecret);
    testing::WriteTextFile(dir.File("evil.dtd"), std::string("<!ENTITY leak \"") + kSecret + "\">");
  }
  testing::TempDir dir;
};

TEST_F(XmlSafety, EntitiesAndDtdsNeverReadFiles) {
  const std::string secret = FileUrl(dir.File("secret.txt"));
  const std::string dtd = FileUrl(dir.File("evil.dtd"));
  // Each document reaches the files by a different route. A parse may succeed or fail; only the
  // absence of the marker is checked.
  const std::string documents[] = {
      // an external parsed entity in content
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secret + "\">]><r>[&x;]</r>",
      // in an attribute value (not well-formed by the rules)
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secret + "\">]><r a='&x;'/>",
      // an external DTD subset declaring the entity
      "<!DOCTYPE r SYSTEM \"" + dtd + "\"><r>&leak;</r>",
      // an external parameter entity pulled into the internal subset
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dtd + "\"> %p;]><r>&leak;</r>",
      // a relative system id, resolved against the current folder
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"secret.txt\">]><r>&x;</r>",
  };
  char before[4096];
  // The fixed buffer holds the current folder so it can be restored at the end. getcwd gives null
  // if the path is longer than 4096 bytes, which fails the assertion.
  ASSERT_NE(::getcwd(before, sizeof before), nullptr);
  // Working inside the temporary folder means the relative "secret.txt" would name the real file
  // if a parser resolved it against the current folder.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  for (const auto& [engine, parse] : kParsers) {
    for (const std::string& xml : documents) {
      Outcome out = parse(xml);
      EXPECT_EQ(out.text.find(kSecret), std::string::npos) << engine << ": " << xml;
    }
  }
  ASSERT_EQ(::chdir(before), 0);
}

TEST_F(XmlSafety, ExternalEntityInContentExpandsToNothing) {
  const std::string xml = "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + FileUrl(dir.File("secret.txt")) + "\">]><r>[&x;]</r>";
  Document doc;
  // LoadUtf8 is run a second time only to build the failure message.
  ASSERT_TRUE(doc.LoadUtf8(xml)) << doc.LoadUtf8(xml).Describe();
  // The external entity is not an error. It expands to nothing, so the brackets end up next to
  // each other.
  EXPECT_EQ(doc.DocumentElement().Text(), u"[]");
  Outcome sax = ParseWithSax(xml);
  EXPECT_TRUE(sax.ok) << sax.reason;
  EXPECT_EQ(sax.text, "[]");
}

TEST_F(XmlSafety, ExternalSubsetUrlMakesNoConnection) {
  // A listener on the loopback: had the parser fetched the DTD, the
  // connection would be waiting in its queue.
  int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(server, 0);
  // Zeroing addr leaves the port at 0, so bind picks a free port, and getsockname below reads back
  // which one.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // A connect from a parser would complete into this backlog even though nothing calls accept
  // during the parses.
  ASSERT_EQ(::listen(server, 4), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/evil.dtd";

  for (const auto& [engine, parse] : kParsers) {
    // The results are ignored; only whether a connection was attempted matters.
    parse("<!DOCTYPE r SYSTEM \"" + url + "\"><r>&leak;</r>");
    parse("<!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]><r>&x;</r>");
    parse("<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]><r/>");
  }
  // With O_NONBLOCK, accept on an empty queue returns -1 at once with EAGAIN or EWOULDBLOCK
  // instead of waiting.
  ASSERT_EQ(::fcntl(server, F_SETFL, O_NONBLOCK), 0);
  int client = ::accept(server, nullptr, nullptr);
  // errno is saved right after accept, before the assertions can change it.
  int err = errno;
  EXPECT_EQ(client, -1) << "a parser connected to " << url;
  EXPECT_TRUE(err == EAGAIN || err == EWOULDBLOCK);
  if (client >= 0) ::close(client);
  ::close(server);
}

TEST_F(XmlSafety, EntityExpansionIsBounded) {
  struct Case {
    const char* what;
    // Each case must fail with a reason, and its collected text must stay under 64 << 20 =
    // 67,108,864 bytes. The "big entity" cases expand to 10000 × 20000 = 200,000,000 characters
    // through width rather than depth. The ATTLIST case reaches lol9 only through a default value,
    // because the element omits a. The loop case never ends unless it is detected.
    std::string xml;
  } cases[] = {
      {"billion laughs in content", LaughsDtd(9) + "<lolz>&lol9;</lolz>"},
      {"billion laughs in an attribute", LaughsDtd(9) + "<lolz a='&lol9;'/>"},
      {"a million laughs", LaughsDtd(6) + "<lolz>&lol6;</lolz>"},
      {"one big entity referenced often",
       "<!DOCTYPE r [<!ENTITY e \"" + std::string(10000, 'a') + "\">]><r>" + Repeated("&e;", 20000) + "</r>"},
      {"one big entity in many attributes",
       "<!DOCTYPE r [<!ENTITY e \"" + std::string(10000, 'a') + "\">]><r>" + Repeated("<c a='&e;'/>", 20000) +
           "</r>"},
      {"billion laughs as a declared attribute default",
       LaughsDtd(9).substr(0, LaughsDtd(9).size() - 2) + "<!ATTLIST lolz a CDATA \"&lol9;\">]><lolz/>"},
      {"billion laughs declared through a parameter entity",
       LaughsDtd(9).substr(0, LaughsDtd(9).size() - 2) + "<!ENTITY % pe \"<!ENTITY big '&lol9;'>\"> %pe;]><lolz>&big;</lolz>"},
      {"an entity loop", "<!DOCTYPE r [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><r>&a;</r>"},
  };
  for (const auto& [engine, parse] : kParsers) {
    for (const Case& c : cases) {
      Outcome out = parse(c.xml);
      EXPECT_FALSE(out.ok) << engine << ": " << c.what;
      EXPECT_FALSE(out.reason.empty()) << engine << ": " << c.what;
      EXPECT_LT(out.text.size(), size_t{64} << 20) << engine << ": " << c.what;
    }
  }
}

TEST_F(XmlSafety, ModestInternalEntitiesStillExpand) {
  // The big entity expands to 1000 × 1000 = 1,000,000 characters. This must still succeed, so
  // whatever bounds expansion has to allow at least this much.
  const std::string xml =
      "<!DOCTYPE r [<!ENTITY co \"Quelvane &amp; Co\"><!ENTITY big \"" + std::string(1000, 'x') +
      "\"><!ENTITY pair \"&co;/&co;\">]><r a='&pair;'>&pair;" + Repeated("&big;", 1000) + "</r>";
  // The &amp; inside the co entity becomes a plain "&". The element text is pair followed by big
  // 1000 times.
  const std::string expected_text = "Quelvane & Co/Quelvane & Co" + std::string(1000000, 'x');
  Document doc;
  ParseResult r = doc.LoadUtf8(xml);
  ASSERT_TRUE(r.ok) << r.Describe();
  EXPECT_EQ(doc.DocumentElement().TextUtf8(), expected_text);
  EXPECT_EQ(doc.DocumentElement().AttributeOr("a"), u"Quelvane & Co/Quelvane & Co");
  Outcome sax = ParseWithSax(xml);
  ASSERT_TRUE(sax.ok) << sax.reason;
  // The SAX text is the attribute value, then "|", then the character data.
  EXPECT_EQ(sax.text, "Quelvane & Co/Quelvane & Co|" + expected_text);
}

TEST_F(XmlSafety, DeepNestingFailsCleanly) {
  // 5000 levels must fail with "depth" in the reason, while 200 levels must parse, so any depth
  // limit lies between the two.
  const std::string deep = Repeated("<a>", 5000) + "x" + Repeated("</a>", 5000);
  const std::string fine = Repeated("<a>", 200) + "x" + Repeated("</a>", 200);
  for (const auto& [engine, parse] : kParsers) {
    Outcome out = parse(deep);
    EXPECT_FALSE(out.ok) << engine;
    EXPECT_NE(out.reason.find("depth"), std::string::npos) << engine << ": " << out.reason;
    Outcome ok = parse(fine);
    EXPECT_TRUE(ok.ok) << engine << ": " << ok.reason;
  }
}

TEST_F(XmlSafety, FiveMegabyteAttributeValue) {
  // 5 << 20 = 5,242,880 ASCII characters, so the UTF-16 length equals the byte count.
  const std::string value(5 << 20, 'v');
  const std::string xml = "<r a='" + value + "' b='after'>t</r>";
  Document doc;
  ASSERT_TRUE(doc.LoadUtf8(xml));
  EXPECT_EQ(doc.DocumentElement().Attribute("a")->size(), value.size());
  EXPECT_TRUE(doc.DocumentElement().AttributeEquals("a", value));

  // Records the first attribute's length and the value of b. Finding b intact shows that parsing
  // picks up correctly after the huge value.
  struct Check : SaxContentHandler {
    com::HRESULT StartElement(std::u16string_view, const SaxAttributes& attributes) override {
      size = attributes.Value(0).size();
      after = std::u16string(attributes.Find(u"b").value_or(u""));
      return com::S_OK;
    }
    com::HRESULT EndElement(std::u16string_view) override { return com::S_OK; }
    com::HRESULT Characters(std::u16string_view) override { return com::S_OK; }
    size_t size = 0;
    std::u16string after;
  } check;
  SaxReader reader;
  reader.SetContentHandler(&check);
  EXPECT_EQ(reader.ParseUtf8(xml), com::S_OK);
  EXPECT_EQ(check.size, value.size());
  EXPECT_EQ(check.after, u"after");
}

TEST_F(XmlSafety, InvalidUtf8FailsWithAReason) {
  // Each of these must be refused with a reason rather than quietly replaced, unlike the UTF-16
  // case below.
  const std::string documents[] = {
      std::string("<r>a\xC3\x28z</r>"),          // broken two-byte sequence
      std::string("<r>\xFF\xFE</r>"),            // bytes that never occur in UTF-8
      std::string("<r a='\xED\xA0\x80'/>"),      // an encoded surrogate
      std::string("<r>\xC0\xAF</r>"),            // an overlong "/"
      std::string("\xFF\xFE<\0r\0/\0>\0", 10),  // UTF-16 bytes handed over as UTF-8
      std::string("<r>abc\xE4\xB8"),             // truncated at the end
  };
  for (const auto& [engine, parse] : kParsers) {
    for (const std::string& xml : documents) {
      Outcome out = parse(xml);
      EXPECT_FALSE(out.ok) << engine;
      EXPECT_FALSE(out.reason.empty()) << engine;
    }
  }
}

// With UTF-16 input, a lone high or low surrogate becomes U+FFFD in both content and attributes
// instead of failing the parse.
TEST_F(XmlSafety, UnpairedSurrogatesInUtf16TextBecomeReplacementCharacters) {
  const std::u16string text = u"<r a='x\xD800y'>p\xDC00q</r>";
  Document doc;
  ASSERT_TRUE(doc.Load(text));
  EXPECT_EQ(doc.DocumentElement().Text(), u"p\uFFFDq");
  EXPECT_EQ(doc.DocumentElement().AttributeOr("a"), u"x\uFFFDy");
  Collector collector;
  SaxReader reader;
  reader.SetContentHandler(&collector);
  EXPECT_EQ(reader.Parse(text), com::S_OK);
  // Collector narrows to UTF-8, so each replacement character appears as its three-byte UTF-8
  // form: the attribute value, then "|", then the text.
  EXPECT_EQ(collector.text, "x\xEF\xBF\xBDy|p\xEF\xBF\xBDq");
}

}  // namespace
}  // namespace tabulyx::xml
