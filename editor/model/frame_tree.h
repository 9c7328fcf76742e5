#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/status.h"

namespace editor {

// One line of the frame tree: a frame (depth 1) or a subframe (deeper).
struct FrameTreeItem {
  std::string name;
  int depth = 1;

  friend bool operator==(const FrameTreeItem& a, const FrameTreeItem& b) {
    return a.name == b.name && a.depth == b.depth;
  }
};

// The frames of a project as the editor's tree shows them, in pre-order: the
// position of an item is its frame index in "Кадры.txt".
class FrameTree {
 public:
  static constexpr std::size_t kMaxLineBytes = 4096;

  struct ReadResult;

  FrameTree() = default;
  explicit FrameTree(std::vector<FrameTreeItem> items) : items_(std::move(items)) {}

  // Reads the frame list the way the tree takes it in: a line ends at CR (an
  // LF after it belongs to it), at a lone LF, or at byte 26; each leading TAB
  // or blank is one level. A line more than one level deeper than the one
  // before it, or longer than 4096 bytes, ends the reading with a problem,
  // keeping what was read.
  static ReadResult Parse(std::string_view cp1251_bytes);
  // A missing file is an empty tree.
  static ReadResult Load(const std::filesystem::path& frame_list);

  // Every item as (depth - 1) TABs, its name and CR LF, in Windows-1251.
  std::string Serialize() const;
  gamedata::Status Save(const std::filesystem::path& frame_list) const;

  // The lines of "Кадры.txt", TABs included.
  std::vector<std::string> Lines() const;

  const std::vector<FrameTreeItem>& items() const { return items_; }
  std::vector<FrameTreeItem>& items() { return items_; }
  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  const FrameTreeItem& item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  std::optional<int> Find(std::string_view name) const;  // exact, case-sensitive
  // One past the last item under `index` (its subframes, at any depth).
  int SubtreeEnd(int index) const;
  // The item that `index` hangs under, or nothing for a top-level item.
  std::optional<int> Parent(int index) const;

  // Where a new item goes: its index in pre-order and its depth.
  struct Place {
    int index = 0;
    int depth = 1;
    friend bool operator==(const Place& a, const Place& b) {
      return a.index == b.index && a.depth == b.depth;
    }
  };
  // A new frame lands directly after the selected item and all its
  // subframes, at the selected item's depth; with nothing selected, at the
  // end of the top level.
  Place NewFramePlace(int selected) const;
  // A new subframe becomes the last child of the selected item.
  Place NewSubframePlace(int selected) const;
  // The item that the tree selects once the subtree of `index` is gone,
  // as an index of the tree after the removal: the next sibling that moves
  // into its row, else the previous sibling, else the parent; -1 when the
  // tree is left empty.
  int SelectionAfterRemoving(int index) const;

  void Insert(const Place& place, std::string name);
  // Removes the item and everything under it.
  void RemoveSubtree(int index);

  friend bool operator==(const FrameTree& a, const FrameTree& b) { return a.items_ == b.items_; }

 private:
  std::vector<FrameTreeItem> items_;
};

// A list is read as far as it can be: the tree holds what was read, and
// `stopped` says why the reading ended early (Ok when the whole list was read).
struct FrameTree::ReadResult {
  FrameTree tree;
  gamedata::Status stopped = gamedata::Status::Ok();
};

}  // namespace editor
