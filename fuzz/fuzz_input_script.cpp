// The input scripts of --input: any text parses or is refused with its line, and every event
// read writes back as a line that reads as the same event.
#include <climits>

#include "FuzzCheck.h"
#include "platform/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace nubo;
  InputScript script;
  std::string error;
  if (!script.Parse(fuzz::Text(data, size), error)) {
    FUZZ_CHECK(script.events.empty() && !error.empty());
    return 0;
  }
  std::string text;
  if (script.seed) text = "# seed " + std::to_string(*script.seed) + "\n";
  long last = 0;
  for (const ScriptedEvent& e : script.events) {
    FUZZ_CHECK(e.frame >= last);
    last = e.frame;
    text += FormatScriptLine(e.frame, e.event) + "\n";
  }
  InputScript again;
  FUZZ_CHECK(again.Parse(text, error));
  FUZZ_CHECK(again.seed == script.seed);
  FUZZ_CHECK(again.events.size() == script.events.size());
  for (std::size_t i = 0; i < script.events.size(); ++i) {
    // A text keeps everything but its line breaks, which no line can hold.
    ScriptedEvent expected = script.events[i];
    std::erase(expected.event.text, '\r');
    FUZZ_CHECK(again.events[i] == expected);
  }
  ScriptPlayer player(script);
  std::size_t handed = 0;
  // Frames skipped by the player still get their events, late rather than never.
  for (long frame = 0; !player.Finished(); frame = frame < LONG_MAX / 4 ? frame * 2 + 1 : LONG_MAX)
    handed += player.EventsFor(frame).size();
  FUZZ_CHECK(handed == script.events.size());
  return 0;
}
