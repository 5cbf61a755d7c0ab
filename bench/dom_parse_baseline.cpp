// The peer of the text export: reads a file and parses it into a libxml2
// DOM, nothing else. Whole-process time and memory of this program are what
// an export of the same report is compared with.
#include <libxml/parser.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dom_parse_baseline FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
  if (!doc) {
    std::fprintf(stderr, "parse failed\n");
    return 1;
  }
  long elements = 0;
  for (xmlNodePtr n = xmlDocGetRootElement(doc); n; n = n->next) ++elements;
  xmlFreeDoc(doc);
  return elements > 0 ? 0 : 1;
}
