// Writes the manual page's synopsis and options from the command line's table of flags:
// `nubo_update_manual PAGE` rewrites PAGE in place when they differ (the build's `manual` target
// runs it over dist/nubo.6). The test Manual.OptionsAreTheFlagTables fails while they differ.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/ManualPage.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: nubo_update_manual PAGE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::string page;
  if (!nubo::WithManualFlags(text.str(), page)) {
    std::cerr << argv[1] << ": no SYNOPSIS or no OPTIONS section\n";
    return 1;
  }
  if (page == text.str()) return 0;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << page;
  if (!out) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  std::cout << argv[1] << ": synopsis and options written from the table of flags\n";
  return 0;
}
