// Reports and settings written to attack the reader: external entities and
// DTDs that would read a local file or reach the network, entity expansion
// bombs, nesting that would exhaust the stack, text that is not Unicode.
// Whatever an exporter makes of them, it must end normally (written or
// refused with a message), in bounded time and memory, and never with
// content it had no business reading.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/hardening/hostile_reports_fixture.h"
#include "tests/hardening/output_reading_fixture.h"
#include "tests/hardening/tool_run_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

const std::string kMarker = "SECRET-7f3a9c-MARKER";

// A TCP listener on the loopback interface: an exporter that fetched a DTD
// or entity from the network would connect to it.
class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  std::string Url(const std::string& file) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + file;
  }
  bool WasContacted() const {
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return false;
    ::close(client);
    return true;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class HostileXmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    secret_ = work_.File("secret.txt");
    WriteTextFile(secret_, kMarker);
    WriteTextFile(work_.File("evil.dtd"), "<!ENTITY leak \"" + kMarker + "\">");
  }

  // Exports `report` (bytes of a file) in every format; each export must end
  // normally within `timeout` seconds and 1 GB of address space.
  void ExportEverywhere(const std::string& report, const std::vector<std::string>& more = {}, int timeout = 30) {
    WriteTextFile(work_.File("report.xml"), report);
    for (const Format& format : kFormats) {
      SCOPED_TRACE(format.name);
      const std::string out = work_.File(std::string("out") + format.extension);
      ToolRun run{.args = ExportArgs(format.name, work_.File("report.xml"), out, more),
                  .registry = work_.File("registry.reg"),
                  .memory_limit = 1L << 30,
                  .timeout_seconds = timeout};
      outcomes_[format.name] = RunTool(run);
      const ToolOutcome& outcome = outcomes_[format.name];
      EXPECT_TRUE(outcome.exit_code == 0 || outcome.exit_code == 1) << Describe(outcome);
      EXPECT_EQ(outcome.output.find(kMarker), std::string::npos) << Describe(outcome);
      EXPECT_EQ(ExportedText(out).find(kMarker), std::string::npos);
    }
  }

  const ToolOutcome& Outcome(const char* format) { return outcomes_[format]; }

  TempDir work_;
  std::string secret_;
  std::map<std::string, ToolOutcome> outcomes_;
};

TEST_F(HostileXmlTest, ExternalEntitiesInTheReportAreNeverRead) {
  LoopbackListener network;
  const struct {
    const char* what;
    std::string prolog;
    std::string reference;
  } cases[] = {
      {"file entity", "<!DOCTYPE Document [<!ENTITY leak SYSTEM \"file://" + secret_ + "\">]>", "&leak;"},
      {"relative file entity", "<!DOCTYPE Document [<!ENTITY leak SYSTEM \"secret.txt\">]>", "&leak;"},
      {"network entity", "<!DOCTYPE Document [<!ENTITY leak SYSTEM \"" + network.Url("x") + "\">]>", "&leak;"},
      {"external DTD", "<!DOCTYPE Document SYSTEM \"" + work_.File("evil.dtd") + "\">", "&leak;"},
      {"parameter entity", "<!DOCTYPE Document [<!ENTITY % dtd SYSTEM \"" + work_.File("evil.dtd") + "\"> %dtd;]>",
       "&leak;"},
      {"network DTD", "<!DOCTYPE Document SYSTEM \"" + network.Url("evil.dtd") + "\">", "x"},
      {"XInclude", "", "x\"/><xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"" + secret_ +
                           "\" parse=\"text\"/><Annotation Text=\"x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExportEverywhere(Report(Table("T1", 2, 2, c.reference), c.prolog));
  }
  EXPECT_FALSE(network.WasContacted());
}

TEST_F(HostileXmlTest, ExternalEntitiesInTheSettingsAreNeverRead) {
  LoopbackListener network;
  const std::string settings = work_.File("settings.xml");
  for (const std::string& system_id : {"file://" + secret_, network.Url("settings")}) {
    SCOPED_TRACE(system_id);
    WriteTextFile(settings, "<!DOCTYPE properties [<!ENTITY leak SYSTEM \"" + system_id +
                                "\">]><properties><property><name>ChartType</name><type>8</type>"
                                "<value>&leak;</value></property><property><name>FieldDelimiter</name>"
                                "<type>3</type><value>&leak;</value></property></properties>");
    ExportEverywhere(Report(Table("T1", 2, 2)), {"--properties", settings});
  }
  EXPECT_FALSE(network.WasContacted());
}

TEST_F(HostileXmlTest, EntityExpansionBombsAreRefusedQuickly) {
  std::string laughs = "<!DOCTYPE Document [<!ENTITY l0 \"lollollollollollollollollollol\">";
  for (int i = 1; i <= 9; ++i)
    laughs += "<!ENTITY l" + std::to_string(i) + " \"" + [&] {
      std::string ten;
      for (int k = 0; k < 10; ++k) ten += "&l" + std::to_string(i - 1) + ";";
      return ten;
    }() + "\">";
  laughs += "]>";
  // One large entity referenced many times: linear in the entity, quadratic
  // in the whole.
  const std::string big = "<!DOCTYPE Document [<!ENTITY big \"" + std::string(100000, 'x') + "\">]>";
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "&big;";

  const struct {
    const char* what;
    std::string report;
  } bombs[] = {
      {"billion laughs", Report(Table("T1", 2, 2, "&l9;"), laughs)},
      {"quadratic blowup", Report(Table("T1", 2, 2, many), big)},
  };
  for (const auto& bomb : bombs) {
    SCOPED_TRACE(bomb.what);
    ExportEverywhere(bomb.report, {}, /*timeout=*/20);
    for (const Format& format : kFormats) {
      const ToolOutcome& outcome = Outcome(format.name);
      EXPECT_EQ(outcome.exit_code, 1) << format.name << ": " << Describe(outcome);
      EXPECT_NE(outcome.output.find("tabulyx-export: "), std::string::npos) << Describe(outcome);
      EXPECT_LT(outcome.seconds, 10) << format.name;
    }
  }
  // The same bomb in the settings.
  WriteTextFile(work_.File("settings.xml"), laughs.substr(0, laughs.size() - 2).replace(10, 8, "properties") +
                                                "]><properties><property><name>ChartType</name><type>8</type>"
                                                "<value>&l9;</value></property></properties>");
  ExportEverywhere(Report(Table("T1", 2, 2)), {"--properties", work_.File("settings.xml")}, 20);
}

// Deep nesting: plain elements far beyond any report, and nested variables
// (each two elements deeper) that the renderers walk level by level.
TEST_F(HostileXmlTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  std::string open, close;
  for (int i = 0; i < 100000; ++i) {
    open += "<a>";
    close += "</a>";
  }
  const struct {
    const char* what;
    std::string report;
  } cases[] = {
      {"100000 nested elements", Report("<Table Name=\"T\">" + open + close + "</Table>")},
      {"5000 nested variables", Report(NestedTable(5000))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExportEverywhere(c.report);
    for (const Format& format : kFormats) {
      const ToolOutcome& outcome = Outcome(format.name);
      EXPECT_EQ(outcome.exit_code, 1) << format.name << ": " << Describe(outcome);
    }
  }
  // Nesting a report may really have is laid out.
  ExportEverywhere(Report(NestedTable(60)));
  for (const Format& format : kFormats) EXPECT_EQ(Outcome(format.name).exit_code, 0) << Describe(Outcome(format.name));
}

}  // namespace
}  // namespace tabulyx::testing
