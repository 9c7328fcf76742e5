#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"
#include "player/core/frame_view.h"

namespace player {

// The files of one frame folder as the game may read them: a file that is
// missing, special or reached through a link out of the game folder is not
// there (gamedata::GameFolder::Readable). The folder is listed once, so that
// a presentation costs one look at the folder, not one per file it asks for.
class FrameFiles {
 public:
  // `folder` is nothing for a frame whose name is no folder name.
  FrameFiles(const gamedata::GameFolder& game, std::optional<std::filesystem::path> folder);

  bool has_folder() const { return folder_.has_value(); }
  // Found under its exact spelling or, failing that, without regard to case.
  std::optional<std::filesystem::path> Find(std::string_view name) const;
  // An unreadable file reads as an empty document: every key its default.
  gamedata::IniDocument Ini(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    unsigned char type;  // as the folder listing gives it
  };

  const gamedata::GameFolder& game_;
  std::optional<std::filesystem::path> folder_;
  // The listing, when the folder lies inside the game and is of a usual size;
  // otherwise every file is looked up on its own.
  std::optional<std::vector<Entry>> entries_;
};

// Fills the pictures of a new `view` as a presentation of the frame shows
// them: the background and dialog pictures as the record decides, and the
// scene objects in drawing order, pictures without a readable file left out.
void ReadFramePictures(const FrameFiles& files, const gamedata::DialogRecord& record,
                       FrameView& view);

// The pictures that presenting the frame on `frame_line` would show, read
// from its files alone; texts and colours are left out. Safe to call from any
// thread: it only reads files.
FrameView PicturesOfFrame(const gamedata::GameFolder& game, std::string_view frame_line);

}  // namespace player
