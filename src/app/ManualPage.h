// The manual page's synopsis and options, made from the command line's table of flags
// (app/FlagTable.h) so that the page says what --help says. The committed page (dist/nubo.6)
// carries them; `cmake --build build --target manual` writes them in, and a test fails while the
// page differs from the table.
#pragma once

#include <string>

namespace nubo {

// The body of the page's SYNOPSIS and OPTIONS sections, in troff.
std::string ManualSynopsis();
std::string ManualOptions();
// The page with those two sections' bodies made from the table, the rest as it stands; false
// when the page lacks either section.
bool WithManualFlags(const std::string& page, std::string& out);

}  // namespace nubo
