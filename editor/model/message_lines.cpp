#include "editor/model/message_lines.h"

#include "gamedata/cp1251.h"

namespace editor {

namespace {

constexpr std::size_t kLineLength = 45;

// The first line of a paragraph that is longer than a line: up to the last
// blank that still fits, blanks kept at its end; a word longer than a whole
// line is cut at the line's width.
std::string_view FirstLine(std::string_view text) {
  const std::string_view piece = gamedata::Utf8Prefix(text, kLineLength);
  if (piece.size() < text.size() && text[piece.size()] == ' ') {
    return piece;
  }
  const std::size_t blank = piece.find_last_of(' ');
  return blank == std::string_view::npos ? piece : piece.substr(0, blank + 1);
}

void BreakParagraph(std::string_view text, std::vector<std::string>& lines) {
  if (gamedata::Utf8Length(text) <= kLineLength) {
    lines.emplace_back(text);
    return;
  }
  while (!text.empty()) {
    const std::string_view line =
        gamedata::Utf8Length(text) <= kLineLength ? text : FirstLine(text);
    lines.emplace_back(line);
    text.remove_prefix(line.size());
    // The blanks where a line was broken belong to no line.
    while (!lines.back().empty() && !text.empty() && text.front() == ' ') {
      text.remove_prefix(1);
    }
  }
}

}  // namespace

std::vector<std::string> BreakMessageLines(std::string_view text) {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t end = text.find('\n');
    BreakParagraph(text.substr(0, end), lines);
    if (end == std::string_view::npos) {
      return lines;
    }
    text.remove_prefix(end + 1);
  }
}

}  // namespace editor
