// tabulyx-export: the command-line host of the exporters.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tabulyx-export/host.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tabulyx::host::RunHost(args, std::cout, std::cerr);
}
