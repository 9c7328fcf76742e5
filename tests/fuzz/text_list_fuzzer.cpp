// Any bytes as a text list: the lines hold every byte but the line ends, and
// no line holds a line end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gamedata/cp1251.h"
#include "gamedata/game_folder.h"
#include "gamedata/label_layout.h"
#include "gamedata/text_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = gamedata::SplitLines(bytes);
  std::size_t kept = 0;
  for (const auto& line : lines) {
    const std::string raw = gamedata::Utf8ToCp1251(line);
    if (raw.find_first_of("\r\n") != std::string::npos) {
      std::abort();
    }
    kept += raw.size();
    (void)gamedata::FindFrameByName(lines, line);
    (void)gamedata::BreakLabel(line, 40, 16, gamedata::LabelKind::kAnswer);
  }
  std::size_t expected = 0;
  for (const char c : bytes) {
    expected += (c == '\r' || c == '\n') ? 0 : 1;
  }
  if (kept != expected) {
    std::abort();
  }
  return 0;
}
