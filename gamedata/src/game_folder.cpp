#include "gamedata/game_folder.h"

#include <sys/stat.h>

#include <algorithm>

#include "gamedata/cp1251.h"
#include "gamedata/text_list.h"

namespace gamedata {

namespace fs = std::filesystem;

bool IsPlainPathComponent(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string FrameName(std::string_view line) {
  std::string name(line);
  name.erase(std::remove(name.begin(), name.end(), '\t'), name.end());
  return name;
}

std::string FrameFolderPath(std::string_view line) {
  return std::string(names::kFramesFolder) + "\\" + FrameName(line);
}

std::optional<int> FindFrameByName(const std::vector<std::string>& lines, std::string_view name) {
  const std::string wanted = FrameName(name);
  std::optional<int> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (FrameName(lines[i]) == wanted) {
      found = static_cast<int>(i);
    }
  }
  return found;
}

std::int64_t MediaFileSize(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return -1;
  }
  return static_cast<std::int64_t>(info.st_size);
}

fs::path FindEntry(const fs::path& directory, std::string_view name) {
  fs::path exact = directory / fs::path(std::string(name));
  std::error_code error;
  if (fs::exists(fs::symlink_status(exact, error))) {
    return exact;
  }
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (Utf8EqualsIgnoreCase(candidate, name)) {
      return it->path();
    }
  }
  return exact;
}

std::optional<fs::path> GameFolder::Resolve(std::string_view format_path) const {
  fs::path host = root_;
  std::size_t start = 0;
  while (start <= format_path.size()) {
    auto stop = format_path.find_first_of("\\/", start);
    if (stop == std::string_view::npos) {
      stop = format_path.size();
    }
    const std::string_view component = format_path.substr(start, stop - start);
    if (!IsPlainPathComponent(component)) {
      return std::nullopt;
    }
    host = FindEntry(host, component);
    start = stop + 1;
  }
  return host;
}

std::optional<fs::path> GameFolder::FrameFolder(std::string_view frame_line) const {
  const std::string name = FrameName(frame_line);
  if (!IsPlainPathComponent(name)) {
    return std::nullopt;
  }
  return Resolve(FrameFolderPath(frame_line));
}

bool FrameListMissing(const GameFolder& folder) {
  const auto path = folder.Resolve(names::kFrameList);
  return !path || MediaFileSize(*path) < 1;
}

FrameList FrameList::Load(const GameFolder& folder) {
  // A file of one byte or more always holds at least one line, so an empty
  // list is exactly a missing or 0-byte file.
  const auto path = folder.Resolve(names::kFrameList);
  auto lines = path ? ReadTextList(*path) : std::nullopt;
  return lines ? FrameList(std::move(*lines)) : FrameList();
}

}  // namespace gamedata
