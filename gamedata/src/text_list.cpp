/*
 * Splits CP1251 text into lines at CR, LF or CRLF and converts each to UTF-8, either into a vector
 * of strings or into TextLines, which keeps all lines in one string with the end offset of each;
 * WriteTextList goes the other way, ending every line with CRLF.
 */
#include "gamedata/text_list.h"

#include <limits>
#include <stdexcept>

#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"
#include "line_end.h"

namespace gamedata {
namespace {

// Calls `line` with every line of the bytes, without its line end.
template <typename LineFunction>
void ForEachLine(std::string_view bytes, LineFunction&& line) {
  // A final line ending adds no empty line: "a\r\n" yields a alone, "a\r\n\r\n" yields a and an
  // empty line, and empty bytes yield no lines.
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto stop = FindLineEnd(bytes, start);
    if (stop == std::string_view::npos) {
      line(bytes.substr(start));
      break;
    }
    line(bytes.substr(start, stop - start));
    const bool crlf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
    start = stop + (crlf ? 2 : 1);
  }
}

}  // namespace

TextLines::TextLines(const std::vector<std::string>& utf8_lines) {
  for (const std::string& line : utf8_lines) {
    Append(line);
  }
}

void TextLines::Append(std::string_view utf8_line) {
  // Ends are 32-bit offsets, so text that would pass that size is refused before it is added.
  if (text_.size() + utf8_line.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("text list too long");
  }
  text_ += utf8_line;
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

TextLines TextLines::Split(std::string_view bytes) {
  TextLines lines;
  ForEachLine(bytes, [&lines](std::string_view line) { lines.Append(Cp1251ToUtf8(line)); });
  return lines;
}

std::optional<TextLines> TextLines::Read(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    return std::nullopt;
  }
  return Split(*bytes);
}

std::string_view TextLines::operator[](std::size_t index) const {
  const std::size_t begin = index == 0 ? 0 : ends_.at(index - 1);
  return std::string_view(text_).substr(begin, ends_.at(index) - begin);
}

std::vector<std::string> TextLines::ToVector() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) {
    lines.emplace_back((*this)[i]);
  }
  return lines;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  ForEachLine(bytes, [&lines](std::string_view line) { lines.push_back(Cp1251ToUtf8(line)); });
  return lines;
}

std::optional<std::vector<std::string>> ReadTextList(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    return std::nullopt;
  }
  return SplitLines(*bytes);
}

Status WriteTextList(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    // The last line gets a CRLF too.
    bytes += Utf8ToCp1251(line);
    bytes += "\r\n";
  }
  if (const Status written = WriteFileAtomically(path, bytes); !written.ok()) {
    return Status::Error("Cannot create file \"" + PathForMessage(path) + "\". " +
                         written.message());
  }
  return Status::Ok();
}

}  // namespace gamedata
