#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/io/file_batch.h"
#include "gamedata/result.h"

namespace editor {

// How the frame indexes of stored actions move when lines of the frame list
// are inserted or removed, so that every link keeps leading to the frame the
// author chose.
class IndexShift {
 public:
  // One new line at `at` in a list of `old_size` lines.
  static IndexShift Insertion(int at, int old_size) { return IndexShift(at, -1, old_size); }
  // `count` lines removed from `at` on.
  static IndexShift Removal(int at, int count, int old_size) {
    return IndexShift(at, count, old_size);
  }

  // The action that leads where `action` led: the moved index of its frame,
  // -1 for a removed frame, and a value that named no frame unchanged, or -1
  // where it would name one afterwards.
  std::int32_t operator()(std::int32_t action) const;
  // Whether `action` leads to a removed frame.
  bool Clears(std::int32_t action) const;

 private:
  IndexShift(int at, int count, int old_size) : at_(at), count_(count), old_size_(old_size) {}

  int at_;
  int count_;  // lines removed; -1 for one inserted
  int old_size_;
};

// The stored actions of some frames rewritten: answers 1 to 4 and the dialog
// click in "диалог.ini", the "действие" of every scene object. Only files
// that change are listed.
struct LinkRewrite {
  std::vector<FileChange> changes;
  int cleared = 0;  // links that led to a removed frame
  // The frames that held them, by name, each once, in the order of `folders`.
  std::vector<std::string> cleared_in;
};

// Reads the frames in `folders` and rewrites their actions with `shift`. A
// file that exists and cannot be read stops it: its links could not follow.
gamedata::Result<LinkRewrite> RewriteFrameLinks(const std::vector<std::filesystem::path>& folders,
                                                const IndexShift& shift);

// Every line of a random list ("Рандом_*.txt" of answers, dialog and objects)
// in `folders` that names `old_name` is made to name `new_name`; the other
// bytes stay as they are.
gamedata::Result<std::vector<FileChange>> RenameInRandomLists(
    const std::vector<std::filesystem::path>& folders, std::string_view old_name,
    std::string_view new_name);

}  // namespace editor
