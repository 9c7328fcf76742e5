#pragma once

#include <QImage>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/frame_record.h"
#include "gamedata/scene_objects.h"

namespace editor {

class Project;

// A scene object of the selected frame, with its picture decoded.
struct DescribedObject {
  gamedata::SceneObject object;
  QImage picture;             // picture objects: null when missing or unreadable
  bool picture_file = false;  // picture objects: whether "Изображение_N.jpg" exists
};

// Everything the property panels and the frame window show of one frame, read
// from its files in one go: the panels never read files themselves.
struct FrameDescription {
  int index = -1;
  std::string name;                      // as the tree shows it
  std::string path;                      // `SelectedFramePath`: "Кадры\" + name
  std::filesystem::path folder;          // host folder
  gamedata::DialogRecord record;         // "диалог.ini" as stored, with its defaults
  QImage background;                     // "фон.jpg"; null when missing or unreadable
  QImage dialog;                         // "диалог.jpg"
  std::vector<DescribedObject> objects;  // drawing order, lowest first
  std::vector<std::string> tree_lines;   // every line of the tree, TABs included
  // Lines of the random lists of answers 1 to 4 and of the dialog, in this
  // order; 0 where there is no list.
  std::array<int, 5> random_list_lines{};
};

// Reads a frame of the project. An index that names no frame, or a frame
// whose name is no folder name, gives a description with every default.
FrameDescription DescribeFrame(const Project& project, int index,
                               const gamedata::ObjectFont& font_default);

// One loaded scene object of a frame folder, its picture decoded.
DescribedObject DescribeSceneObject(const std::filesystem::path& folder,
                                    const gamedata::SceneObject& object);
// The scene objects of a frame folder, in drawing order, pictures decoded.
std::vector<DescribedObject> DescribeSceneObjects(const std::filesystem::path& folder,
                                                  const gamedata::ObjectFont& font_default);

}  // namespace editor
