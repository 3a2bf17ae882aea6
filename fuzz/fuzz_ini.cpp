// The INI reader under the save file: any bytes parse without harm, and what it would write
// reads back as the same file.
#include "FuzzCheck.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace nubo;
  IniFile ini;
  ini.ParseText(fuzz::Text(data, size));
  const std::string text = ini.Text();
  IniFile again;
  FUZZ_CHECK(again.ParseText(text));
  FUZZ_CHECK(again.Text() == text);
  // A value written back as a text reads as itself, whatever its bytes.
  const std::string value(fuzz::Text(data, size));
  again.WriteString("hscore", "name10", value);
  IniFile third;
  FUZZ_CHECK(third.ParseText(again.Text()));
  FUZZ_CHECK(third.ReadString("hscore", "name10", "") == value);
  return 0;
}
