#include "editor/model/message_lines.h"

#include "gamedata/cp1251.h"

namespace editor {

namespace {

constexpr std::size_t kLineLength = 45;

}  // namespace

std::vector<std::string> BreakMessageLines(std::string_view text) {
  if (gamedata::Utf8Length(text) <= kLineLength) {
    return {std::string(text)};
  }
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::string_view piece = gamedata::Utf8Prefix(text, kLineLength);
    lines.emplace_back(piece);
    text.remove_prefix(piece.size());
  }
  return lines;
}

}  // namespace editor
