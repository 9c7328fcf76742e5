#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/status.h"

namespace gamedata {

// Plain text lists of the format (frame list, variable list, random lists):
// one entry per line, Windows-1251 on disk, UTF-8 here.

// The lines of a list held in one buffer with one offset per line, so that a
// file of many short lines costs little more memory than its size. Lines are
// split as SplitLines splits them.
class TextLines {
 public:
  TextLines() = default;
  explicit TextLines(const std::vector<std::string>& utf8_lines);

  static TextLines Split(std::string_view cp1251_bytes);
  // Nothing when the file does not exist or cannot be read (ReadFileBytes).
  static std::optional<TextLines> Read(const std::filesystem::path& path);

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t index) const;
  std::vector<std::string> ToVector() const;

 private:
  void Append(std::string_view utf8_line);

  std::string text_;                 // the lines back to back
  std::vector<std::uint32_t> ends_;  // where each line ends in text_
};

// Lines split at CR LF, LF or a lone CR; a final line end adds no empty line.
// Nothing when the file does not exist or cannot be read.
std::optional<std::vector<std::string>> ReadTextList(const std::filesystem::path& path);
std::vector<std::string> SplitLines(std::string_view cp1251_bytes);

// Writes every line followed by CR LF, replacing the file atomically. Failure
// is reported as: Cannot create file "<path>". <system reason>
Status WriteTextList(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace gamedata
