#pragma once

#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "editor/commands/editor_command.h"
#include "editor/map/story_layout.h"

namespace gamedata {
class GameFolder;
}

namespace editor {

class Project;

// Where the author put cards on the story map, by frame name: the top-left
// corner of each card moved by hand. Cards not listed take the layout's place.
using CardPlaces = std::map<std::string, MapPoint>;

// The story map file of a game folder ("Карта.ini").
std::filesystem::path CardPlacesPath(const std::filesystem::path& game_root);

// Reads "Карта.ini": section "Карточки", keys "1", "2", ... each "x;y;name"
// in whole numbers, the name last so that it may hold any character. A
// missing or unreadable file is no places; a malformed line is skipped.
CardPlaces LoadCardPlaces(const gamedata::GameFolder& folder);
CardPlaces ParseCardPlaces(std::string_view cp1251_bytes);
// The file's bytes, Windows-1251 with CR LF.
std::string SerializeCardPlaces(const CardPlaces& places);

// Writes `places` as the whole story map file, at once and atomically, as
// one undoable edit.
std::unique_ptr<EditorCommand> MakeCardPlacesEdit(const Project& project, CardPlaces places,
                                                     const QString& text);

}  // namespace editor
