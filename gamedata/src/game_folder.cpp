/*
 * Locates game files inside a root folder from paths written with backslashes, matching each
 * component case-insensitively. Resolve turns such a format path into a host path. Readable and
 * HoldsFolder then compare real paths, with symbolic links followed, against the root's real path,
 * which the constructor computes once. Frame lines are matched, and turned into folder names, with
 * their tabs removed.
 */
#include "gamedata/game_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gamedata/cp1251.h"

namespace gamedata {

namespace fs = std::filesystem;

bool IsPlainPathComponent(std::string_view name) {
  // The separator set is built with an explicit length of 3 so that the NUL byte belongs to it; a
  // plain literal would end at the NUL.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string FrameName(std::string_view line) {
  std::string name(line);
  // Every tab is removed, not only leading or trailing ones, so "a\tb" names the frame "ab".
  name.erase(std::remove(name.begin(), name.end(), '\t'), name.end());
  return name;
}

std::string FrameFolderPath(std::string_view line) {
  // Joined with a backslash, as format paths are; Resolve splits on either separator.
  return std::string(names::kFramesFolder) + "\\" + FrameName(line);
}

namespace {

// FrameName(a) == FrameName(b), without building either.
bool SameFrameName(std::string_view a, std::string_view b) {
  // Skips tabs on both sides before each comparison; the names are equal only when both run out
  // together.
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < a.size() && a[i] == '\t') {
      ++i;
    }
    while (j < b.size() && b[j] == '\t') {
      ++j;
    }
    if (i == a.size() || j == b.size()) {
      return i == a.size() && j == b.size();
    }
    if (a[i++] != b[j++]) {
      return false;
    }
  }
}

template <typename Lines>
std::optional<int> FindLastFrameName(const Lines& lines, std::string_view name) {
  std::optional<int> found;
  // Scans every line so the last match wins; the result is a zero-based index.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (SameFrameName(lines[i], name)) {
      found = static_cast<int>(i);
    }
  }
  return found;
}

std::string RealPath(const fs::path& path) {
  // realpath allocates its result with malloc, so the pointer is released with free. A path that
  // does not exist gives an empty string.
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

std::optional<int> FindFrameByName(const std::vector<std::string>& lines, std::string_view name) {
  return FindLastFrameName(lines, name);
}

std::optional<int> FrameList::FindByName(std::string_view name) const {
  return FindLastFrameName(lines_, name);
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
  // Uses symlink_status, so a dangling link still counts as present and is not searched for again
  // by case.
  if (fs::exists(fs::symlink_status(exact, error))) {
    return exact;
  }
  // Falls back to the first case-insensitive match in directory order, and an error while listing
  // ends the scan. If nothing matches, the exact path is returned even though it does not exist.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (Utf8EqualsIgnoreCase(candidate, name)) {
      return it->path();
    }
  }
  return exact;
}

GameFolder::GameFolder(fs::path root) : root_(std::move(root)) {
  // When the root cannot be resolved, its absolute, partly canonical form stands in, so later
  // comparisons still have a root to test against.
  real_root_ = RealPath(root_);
  if (real_root_.empty()) {
    std::error_code error;
    real_root_ = fs::weakly_canonical(fs::absolute(root_, error), error).string();
  }
}

namespace {

bool InsideRealRoot(const std::string& real, const std::string& real_root) {
  if (real.empty() || real_root.empty() || real.compare(0, real_root.size(), real_root) != 0) {
    return false;
  }
  // Requires a separator right after the prefix. With root "/games/a", "/games/a/x" is inside but
  // "/games/ab" is not, and root "/" contains every absolute path.
  return real.size() == real_root.size() || real_root == "/" || real[real_root.size()] == '/';
}

}  // namespace

std::optional<fs::path> GameFolder::Readable(const fs::path& path) const {
  const std::string real = RealPath(path);
  struct stat info {};
  // Rejects the root itself, anything whose real path lies outside the root, and anything that is
  // not a regular file. The caller's path is returned, not the real one.
  if (real.size() == real_root_.size() || !InsideRealRoot(real, real_root_) ||
      ::stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return path;
}

bool GameFolder::HoldsFolder(const fs::path& directory) const {
  return InsideRealRoot(RealPath(directory), real_root_);
}

std::optional<fs::path> GameFolder::Resolve(std::string_view format_path) const {
  fs::path host = root_;
  std::size_t start = 0;
  // The <= makes a trailing separator or an empty input yield an empty final component, which is
  // rejected. "a\\b" gives "a" then "b", and each is resolved inside the entry found before it.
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
  // Checked before the path is built, because Resolve would split a name holding separators into
  // extra components.
  if (!IsPlainPathComponent(name)) {
    return std::nullopt;
  }
  return Resolve(FrameFolderPath(frame_line));
}

bool FrameListMissing(const GameFolder& folder) {
  const auto path = folder.Resolve(names::kFrameList);
  const auto readable = path ? folder.Readable(*path) : std::nullopt;
  // A list that is absent, outside the root, not a regular file, or 0 bytes long all count as
  // missing.
  return !readable || MediaFileSize(*readable) < 1;
}

FrameList FrameList::Load(const GameFolder& folder) {
  // A file of one byte or more always holds at least one line, so an empty
  // list is exactly a missing or 0-byte file.
  const auto path = folder.Resolve(names::kFrameList);
  const auto readable = path ? folder.Readable(*path) : std::nullopt;
  auto lines = readable ? TextLines::Read(*readable) : std::nullopt;
  return lines ? FrameList(std::move(*lines)) : FrameList();
}

}  // namespace gamedata
