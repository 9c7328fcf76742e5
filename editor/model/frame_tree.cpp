/*
 * Keeps the frame list as items in pre-order, each with a depth one more than its leading indent,
 * and converts it from Windows-1251 bytes and back. A subtree is the run of deeper items right
 * after an item, so SubtreeEnd, Parent, the places for new items and the selection after a removal
 * all come from walking those runs.
 */
#include "editor/model/frame_tree.h"

#include "editor/model/messages.h"

#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

constexpr char kEndOfText = 26;

}  // namespace

FrameTree::ReadResult FrameTree::Parse(std::string_view bytes) {
  ReadResult result;
  int previous_depth = 0;
  int line_number = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t stop = start;
    while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n' &&
           bytes[stop] != kEndOfText) {
      ++stop;
    }
    const std::string_view line = bytes.substr(start, stop - start);
    // CR LF is one line end. Example: "a\n\rb" gives "a", an empty line, then "b"; a final line
    // end adds no empty item.
    std::size_t next = stop + 1;
    if (stop < bytes.size() && bytes[stop] == '\r' && next < bytes.size() && bytes[next] == '\n') {
      ++next;
    }
    ++line_number;
    if (line.size() > kMaxLineBytes) {
      result.stopped = gamedata::Status::Error(messages::FrameListLineTooLong(line_number));
      return result;
    }
    const std::size_t indent = line.find_first_not_of("\t ");
    // Example: "\t\tX" has 2 levels, so depth 3, and needs depth 2 or more on the line before; the
    // first line must be depth 1.
    const std::size_t levels = indent == std::string_view::npos ? line.size() : indent;
    const int depth = static_cast<int>(levels) + 1;
    if (depth > previous_depth + 1) {
      result.stopped = gamedata::Status::Error(messages::FrameListLineTooDeep(line_number));
      return result;
    }
    // Items read before a failing line stay in result.tree.
    result.tree.items_.push_back({gamedata::Cp1251ToUtf8(line.substr(levels)), depth});
    previous_depth = depth;
    start = next;
  }
  return result;
}

FrameTree::ReadResult FrameTree::Load(const fs::path& frame_list) {
  const auto bytes = gamedata::ReadFileBytes(frame_list);
  // No bytes means an empty tree with an Ok status.
  return bytes ? Parse(*bytes) : ReadResult{};
}

std::string FrameTree::Serialize() const {
  std::string bytes;
  for (const FrameTreeItem& item : items_) {
    bytes.append(static_cast<std::size_t>(item.depth > 1 ? item.depth - 1 : 0), '\t');
    bytes += gamedata::Utf8ToCp1251(item.name);
    bytes += "\r\n";
  }
  return bytes;
}

gamedata::Status FrameTree::Save(const fs::path& frame_list) const {
  return gamedata::WriteTextList(frame_list, Lines());
}

std::vector<std::string> FrameTree::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(items_.size());
  for (const FrameTreeItem& item : items_) {
    lines.push_back(
        std::string(static_cast<std::size_t>(item.depth > 1 ? item.depth - 1 : 0), '\t') +
        item.name);
  }
  return lines;
}

std::optional<int> FrameTree::Find(std::string_view name) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

int FrameTree::SubtreeEnd(int index) const {
  const int depth = item(index).depth;
  int end = index + 1;
  // Example: depths 1,2,3,2,1 with index 1 give end 3, where depth 2 comes back.
  while (end < size() && items_[static_cast<std::size_t>(end)].depth > depth) {
    ++end;
  }
  return end;
}

std::optional<int> FrameTree::Parent(int index) const {
  const int depth = item(index).depth;
  for (int i = index - 1; i >= 0; --i) {
    if (items_[static_cast<std::size_t>(i)].depth < depth) {
      return i;
    }
  }
  return std::nullopt;
}

FrameTree::Place FrameTree::NewFramePlace(int selected) const {
  if (selected < 0 || selected >= size()) {
    return Place{size(), 1};
  }
  return Place{SubtreeEnd(selected), item(selected).depth};
}

FrameTree::Place FrameTree::NewSubframePlace(int selected) const {
  return Place{SubtreeEnd(selected), item(selected).depth + 1};
}

int FrameTree::SelectionAfterRemoving(int index) const {
  const int end = SubtreeEnd(index);
  const int depth = item(index).depth;
  // A following sibling moves up into the removed row, so the index stays.
  if (end < size() && item(end).depth == depth) {
    return index;
  }
  // Else the nearest earlier item that is not deeper: a previous sibling or an ancestor, whose
  // indices do not move.
  for (int i = index - 1; i >= 0; --i) {
    if (item(i).depth <= depth) {
      return i;
    }
  }
  return size() - (end - index) > 0 ? 0 : -1;
}

void FrameTree::Insert(const Place& place, std::string name) {
  // The place should come from NewFramePlace or NewSubframePlace, which keep each depth at most
  // one more than the item before.
  items_.insert(items_.begin() + place.index, FrameTreeItem{std::move(name), place.depth});
}

void FrameTree::RemoveSubtree(int index) {
  items_.erase(items_.begin() + index, items_.begin() + SubtreeEnd(index));
}

}  // namespace editor
