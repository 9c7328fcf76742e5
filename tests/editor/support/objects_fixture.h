#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "editor/session/objects_layer.h"
#include "editor/session/workspace.h"
#include "gamedata/ini_file.h"
#include "gamedata/scene_objects.h"
#include "tests/editor/support/installation_fixture.h"

namespace editor_testing {

// Every file of a folder with its bytes.
using FolderBytes = std::map<std::string, std::string>;
FolderBytes ReadFolder(const std::filesystem::path& folder);

// A text's box as the tests measure it: 7 pixels per character, as high as
// the font's character height and 2 more.
QSize MeasureText(const std::string& text, const gamedata::ObjectFont& font);

// The project "Сказка" open with its frame "Пролог" selected, and the
// objects layer loaded with it.
class ObjectsTest : public testing::Test {
 protected:
  ObjectsTest();

  std::filesystem::path Frame() const { return fixture.folder / "Игры/Сказка/Кадры/Пролог"; }
  std::filesystem::path FrameFile(const std::string& name) const { return Frame() / name; }
  FolderBytes Files() const { return ReadFolder(Frame()); }
  gamedata::IniDocument Ini(const std::string& name) const {
    return gamedata::IniDocument::Load(FrameFile(name));
  }
  gamedata::IniDocument Texts() const { return Ini("Текстовые_объекты.ini"); }
  gamedata::IniDocument Pictures() const { return Ini("Графические_объекты.ini"); }
  std::vector<std::string> Depth() const { return gamedata::ReadDepthList(Frame()); }
  // Loads the selected frame into the layer again, as selecting it does.
  void Reload();

  // Makes objects through the layer, each succeeding.
  editor::ObjectRef AddText(const std::string& text);
  editor::ObjectRef AddPicture();
  // A picture file of its own width, to tell the pictures apart.
  void GivePicture(int number, int width);
  void GiveRandomList(gamedata::ObjectKind kind, int number, const std::string& line);
  // Three picture objects with pictures 20, 21 and 22 pixels wide, the
  // second with a random list naming "Глава".
  void AddThreePictures();
  int IndexOf(gamedata::ObjectKind kind, int number) const;

  InstallationFixture fixture;
  std::unique_ptr<editor::Workspace> workspace;
  std::unique_ptr<editor::ObjectsLayer> layer;
};

}  // namespace editor_testing
