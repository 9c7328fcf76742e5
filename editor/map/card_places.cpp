/*
 * Reads and writes the story map file that stores, by frame name, the top-left corner of each card
 * placed by hand. ParseCardPlaces splits the Windows-1251 text into lines, keeps the lines whose
 * key is a decimal integer, and parses each value as "x;y;name". SerializeCardPlaces writes the
 * map back with the keys renumbered. MakeCardPlacesEdit turns those bytes into an undoable
 * whole-file write.
 */
#include "editor/map/card_places.h"

#include <cmath>
#include <optional>

#include "editor/io/file_helpers.h"
#include "editor/model/project.h"
#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSection = "Карточки";
// A card placed farther out than this is a damaged file, not a story.
constexpr double kFarthest = 1e7;
// Passed to ReadFileBytes as its size limit; when that read gives nothing, the load yields no
// places.
constexpr std::uint64_t kFileLimit = 16 * 1024 * 1024;

// Anything beyond kFarthest in either direction is rejected: "20000000" gives nothing, so the
// whole line is dropped.
std::optional<double> ParseCoordinate(std::string_view text) {
  const auto value = gamedata::ParseDecimalInt32(text);
  if (!value || std::abs(static_cast<double>(*value)) > kFarthest) {
    return std::nullopt;
  }
  return static_cast<double>(*value);
}

// "x;y;name" with whole numbers; nothing when malformed.
std::optional<std::pair<std::string, MapPoint>> ParsePlace(std::string_view value) {
  const std::size_t first = value.find(';');
  // Searched only after a first ';' exists; otherwise second stays npos and the line is rejected.
  const std::size_t second = first == std::string_view::npos ? first : value.find(';', first + 1);
  // At least one character must follow the second ';', so "10;20;" with an empty name is skipped.
  if (second == std::string_view::npos || second + 1 >= value.size()) {
    return std::nullopt;
  }
  const auto x = ParseCoordinate(value.substr(0, first));
  const auto y = ParseCoordinate(value.substr(first + 1, second - first - 1));
  if (!x || !y) {
    return std::nullopt;
  }
  // Everything after the second ';' is the name, so "10;20;a;b" names "a;b".
  return std::make_pair(std::string(value.substr(second + 1)), MapPoint{*x, *y});
}

}  // namespace

fs::path CardPlacesPath(const fs::path& game_root) {
  return gamedata::FindEntry(game_root, gamedata::names::kStoryMap);
}

CardPlaces ParseCardPlaces(std::string_view cp1251_bytes) {
  // Read line by line rather than key by key: a large story has thousands.
  CardPlaces places;
  for (const std::string& line : gamedata::SplitLines(cp1251_bytes)) {
    const std::size_t equals = line.find('=');
    // The key's value itself is never used, so gaps, duplicates or out-of-order keys still load.
    if (equals == std::string::npos || !gamedata::ParseDecimalInt32(line.substr(0, equals))) {
      continue;  // the section line, or no card
    }
    if (auto place = ParsePlace(std::string_view(line).substr(equals + 1))) {
      // A name that appears twice keeps the place from its last line.
      places.insert_or_assign(std::move(place->first), place->second);
    }
  }
  return places;
}

CardPlaces LoadCardPlaces(const gamedata::GameFolder& folder) {
  const auto path = folder.Readable(CardPlacesPath(folder.root()));
  if (!path) {
    return {};
  }
  const auto bytes = gamedata::ReadFileBytes(*path, kFileLimit);
  return bytes ? ParseCardPlaces(*bytes) : CardPlaces();
}

std::string SerializeCardPlaces(const CardPlaces& places) {
  std::string text = "[" + std::string(kSection) + "]\r\n";
  // Keys are renumbered from 1 in the map's name order, so the file's earlier numbering is not
  // kept.
  int key = 0;
  for (const auto& [name, corner] : places) {
    // lround rounds halves away from zero: 12.5 is written as 13 and -12.5 as -13.
    text += std::to_string(++key) + "=" + std::to_string(std::lround(corner.x)) + ";" +
            std::to_string(std::lround(corner.y)) + ";" + name + "\r\n";
  }
  // The text is built in UTF-8, so names are held in UTF-8 in memory and converted only here.
  return gamedata::Utf8ToCp1251(text);
}

std::unique_ptr<EditorCommand> MakeCardPlacesEdit(const Project& project, CardPlaces places,
                                                     const QString& text) {
  const fs::path path = CardPlacesPath(project.folder());
  const std::string bytes = SerializeCardPlaces(places);
  // The bytes are serialized now and captured by value, so later changes to `places` do not reach
  // the file.
  return std::make_unique<FileEditCommand>(text, ChangeScope{}, std::vector<fs::path>{path},
                                           [path, bytes] { return WriteWholeFile(path, bytes); });
}

}  // namespace editor
