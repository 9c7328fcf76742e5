/*
 * Helpers for tests of the objects layer: reading a folder's files, a fixed text measure, and a
 * fixture that opens "Сказка", selects its first frame "Пролог" and loads an ObjectsLayer built
 * with that measure. Further helpers create objects through the layer and write picture files and
 * random lists into the frame's folder beside them; Reload must be called for the layer to see the
 * frame again.
 */
#include "tests/editor/support/objects_fixture.h"

#include <QString>

#include <cstdlib>

#include "gamedata/file_io.h"
#include "gamedata/text_list.h"

namespace editor_testing {

namespace fs = std::filesystem;

// Only regular files directly in the folder are kept, keyed by file name; subfolders are skipped.
FolderBytes ReadFolder(const fs::path& folder) {
  FolderBytes files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[entry.path().filename().string()] = *gamedata::ReadFileBytes(entry.path());
    }
  }
  return files;
}

// Width is 7 per UTF-16 character of the text, so "Куда?" gives 35; height is the font height's
// absolute value plus 2, so -12 gives 14.
QSize MeasureText(const std::string& text, const gamedata::ObjectFont& font) {
  return QSize(7 * static_cast<int>(QString::fromStdString(text).size()),
               std::abs(font.height) + 2);
}

ObjectsTest::ObjectsTest() {
  fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава"});
  workspace = std::make_unique<editor::Workspace>(fixture.installation());
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  // The frame is selected before the layer is built, so the first Reload describes "Пролог".
  workspace->SelectFrame(0);
  layer = std::make_unique<editor::ObjectsLayer>(*workspace, MeasureText);
  Reload();
}

void ObjectsTest::Reload() {
  layer->Load(workspace->DescribeSelectedFrame());
}

// On failure the test is marked failed but goes on with a default reference.
editor::ObjectRef ObjectsTest::AddText(const std::string& text) {
  const gamedata::Result<editor::ObjectRef> created = layer->CreateText(text);
  EXPECT_TRUE(created.ok()) << created.message();
  return created.ok() ? *created : editor::ObjectRef{};
}

editor::ObjectRef ObjectsTest::AddPicture() {
  const gamedata::Result<editor::ObjectRef> created = layer->CreatePicture();
  EXPECT_TRUE(created.ok()) << created.message();
  return created.ok() ? *created : editor::ObjectRef{};
}

// Written into the "Пролог" folder, 20 pixels high, under the file name the picture's number
// gives.
void ObjectsTest::GivePicture(int number, int width) {
  fixture.folder.WriteBytes("Игры/Сказка/Кадры/Пролог/" + gamedata::ObjectPictureFileName(number),
                            JpegBytes(width, 20));
}

void ObjectsTest::GiveRandomList(gamedata::ObjectKind kind, int number, const std::string& line) {
  // A failed ASSERT here returns only from this helper, not from the test.
  ASSERT_TRUE(
      gamedata::WriteTextList(FrameFile(gamedata::ObjectRandomListFileName(kind, number)), {line})
          .ok());
}

void ObjectsTest::AddThreePictures() {
  for (int number = 0; number < 3; ++number) {
    AddPicture();
  }
  for (int number = 0; number < 3; ++number) {
    // Picture numbers 0, 1 and 2 get widths 20, 21 and 22.
    GivePicture(number, 20 + number);
  }
  GiveRandomList(gamedata::ObjectKind::kImage, 1, "Глава");
}

int ObjectsTest::IndexOf(gamedata::ObjectKind kind, int number) const {
  // -1 when the layer does not hold the object.
  return layer->IndexOf(editor::ObjectRef{kind, number}).value_or(-1);
}

}  // namespace editor_testing
