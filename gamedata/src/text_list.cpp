#include "gamedata/text_list.h"

#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"

namespace gamedata {

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto stop = bytes.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines.push_back(Cp1251ToUtf8(bytes.substr(start)));
      break;
    }
    lines.push_back(Cp1251ToUtf8(bytes.substr(start, stop - start)));
    const bool crlf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
    start = stop + (crlf ? 2 : 1);
  }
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
    bytes += Utf8ToCp1251(line);
    bytes += "\r\n";
  }
  if (const auto reason = WriteFileAtomically(path, bytes)) {
    return Status::Error("Cannot create file \"" + PathForMessage(path) + "\". " + *reason);
  }
  return Status::Ok();
}

}  // namespace gamedata
