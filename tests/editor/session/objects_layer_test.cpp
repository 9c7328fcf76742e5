/*
 * Tests ObjectsLayer through the ObjectsTest fixture, which provides a frame "Пролог" with helpers
 * to add objects, read back the text and picture ini files, the depth list and a byte snapshot of
 * the frame's files. Each test edits through the layer and then checks three things: the ini
 * sections it wrote, the layer's in-memory objects, and the workspace undo stack. Reload makes the
 * layer read the frame again, so it is used after files are written directly and to show that an
 * edit reached the disk. Selection, the step commands and picture slots carry state between calls,
 * so several tests depend on the order of calls.
 */
#include "editor/session/objects_layer.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/model/messages.h"
#include "gamedata/cp1251.h"
#include "gamedata/frame_record.h"
#include "tests/editor/support/objects_fixture.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::FolderBytes;
using editor_testing::ObjectsTest;
using gamedata::ObjectKind;
using Target = ObjectsLayer::StepTarget;
using Direction = ObjectsLayer::StepDirection;

// One expected key and value of an ini section; plain C strings keep the initializer lists short.
struct KeyValue {
  const char* key;
  const char* value;
};

// Only the listed keys are compared, so a test can check part of a section; a missing key reads as
// nullopt and fails with the section and key in the message.
void ExpectSection(const gamedata::IniDocument& ini, const std::string& section,
                   std::initializer_list<KeyValue> expected) {
  for (const KeyValue& pair : expected) {
    EXPECT_EQ(ini.Find(section, pair.key), std::optional<std::string>(pair.value))
        << "[" << section << "] " << pair.key;
  }
}

TEST_F(ObjectsTest, ATextObjectIsCreatedWithEveryKeyAndAppendedToTheDepthList) {
  const ObjectRef created = AddText("Дверь");
  // The first text object of a frame takes number 0 in its own numbering.
  EXPECT_EQ(created, (ObjectRef{ObjectKind::kText, 0}));
  const gamedata::IniDocument texts = Texts();
  ExpectSection(texts, "Свойства", {{"всего", "1"}});
  ExpectSection(texts, "0",
                {{"актив", "1"},
                 {"x", "50"},
                 {"y", "50"},
                 {"w", "35"},
                 {"h", "13"},
                 {"текст", "Дверь"},
                 {"цвет", "0"},
                 {"действие", "-1"},
                 {"size", "8"},
                 {"color", "-16777208"},
                 {"height", "-11"},
                 {"pitch", "0"},
                 {"name", "MS Sans Serif"},
                 {"pixelsperinch", "96"},
                 {"style1", "0"},
                 {"style2", "0"},
                 {"style3", "0"},
                 {"style4", "0"}});
  // A text object is entered in the depth list as "label" and a picture as "image", appended in
  // order of creation.
  EXPECT_EQ(Depth(), (std::vector<std::string>{"label"}));
  // The file is the format's: Windows-1251, CR LF.
  EXPECT_NE(fixture.folder.ReadBytes("Игры/Сказка/Кадры/Пролог/Текстовые_объекты.ini")
                .find(gamedata::Utf8ToCp1251("\r\nтекст=Дверь\r\n")),
            std::string::npos);
  ASSERT_EQ(layer->size(), 1);
  // Depth is the 1-based position in the depth list, so the first object has depth 1.
  EXPECT_EQ(layer->object(0).depth, 1);
  EXPECT_EQ(layer->object(0).text, "Дверь");
  // Nothing is selected by creating.
  EXPECT_FALSE(layer->selected());
}

TEST_F(ObjectsTest, APictureObjectIsCreatedWithEveryKeyAndAppendedToTheDepthList) {
  AddText("Дверь");
  const ObjectRef created = AddPicture();
  EXPECT_EQ(created, (ObjectRef{ObjectKind::kImage, 0}));
  const gamedata::IniDocument pictures = Pictures();
  ExpectSection(pictures, "Свойства", {{"всего", "1"}});
  ExpectSection(pictures, "0",
                {{"актив", "1"},
                 {"x", "10"},
                 {"y", "10"},
                 {"w", "105"},
                 {"h", "105"},
                 {"цвет", "0"},
                 {"действие", "-1"}});
  EXPECT_FALSE(pictures.Find("0", "текст"));
  EXPECT_EQ(Depth(), (std::vector<std::string>{"label", "image"}));
  ASSERT_EQ(layer->size(), 2);
  EXPECT_EQ(layer->object(1).kind, ObjectKind::kImage);
  EXPECT_EQ(layer->object(1).depth, 2);
  // No picture has been chosen yet, and the next line confirms that no jpg file was made for the
  // new object.
  EXPECT_FALSE(layer->objects()[1].picture_file);
  EXPECT_FALSE(fs::exists(FrameFile("Изображение_0.jpg")));
}

// Numbers count per kind while depth counts across kinds: the second text object is number 1 but
// stands fourth in the list, at depth 4.
TEST_F(ObjectsTest, NewObjectsTakeTheNextNumberOfTheirKindAndTheNextDepth) {
  AddText("а");
  AddPicture();
  AddPicture();
  EXPECT_EQ(AddText("б"), (ObjectRef{ObjectKind::kText, 1}));
  EXPECT_EQ(Depth(), (std::vector<std::string>{"label", "image", "image", "label"}));
  ExpectSection(Texts(), "Свойства", {{"всего", "2"}});
  ExpectSection(Pictures(), "Свойства", {{"всего", "2"}});
  Reload();
  ASSERT_EQ(layer->size(), 4);
  EXPECT_EQ(layer->object(3).text, "б");
  EXPECT_EQ(layer->object(3).depth, 4);
  // The layer's order follows the depth list, so index 2 is the second picture, which is number 1.
  EXPECT_EQ(layer->object(2).number, 1);
}

// The file keeps a section "[0]" with актив=0 and no "всего" count, so the new text takes number 0
// and overwrites the known keys (x 7 becomes 50, style1 1 becomes 0).
TEST_F(ObjectsTest, ANewObjectReusesTheSectionADeletionLeftBehind) {
  fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/Текстовые_объекты.ini",
                           "[0]\r\nактив=0\r\nx=7\r\nтекст=Старое\r\nstyle1=1\r\nзаметка=своё\r\n");
  AddText("Новое");
  ExpectSection(Texts(), "0", {{"актив", "1"}, {"x", "50"}, {"текст", "Новое"}, {"style1", "0"}});
  // A key of no meaning to the format is left as it was.
  ExpectSection(Texts(), "0", {{"заметка", "своё"}});
}

// Writes 100 text objects and a depth list of 100 "label" entries directly, then reloads so the
// layer starts at the limit.
TEST_F(ObjectsTest, TheHundredAndFirstObjectIsRefused) {
  std::vector<std::string> depth;
  gamedata::IniDocument texts;
  for (int i = 0; i < 100; ++i) {
    gamedata::SceneObject text;
    text.number = i;
    text.active = true;
    text.text = "т" + std::to_string(i);
    gamedata::WriteSceneObject(texts, text);
    depth.emplace_back("label");
  }
  ASSERT_TRUE(texts.Save(FrameFile("Текстовые_объекты.ini")).ok());
  ASSERT_TRUE(gamedata::WriteDepthList(Frame(), depth).ok());
  Reload();
  ASSERT_EQ(layer->size(), 100);
  const FolderBytes before = Files();
  // Both kinds are refused with the same message, and the checks below show no file written and no
  // undo step pushed.
  for (const bool picture : {false, true}) {
    const gamedata::Status refused =
        picture ? layer->CreatePicture().status() : layer->CreateText("ещё").status();
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(), messages::kTooManyObjects);
  }
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(workspace->undo_stack().count(), 0);
  EXPECT_EQ(layer->size(), 100);
}

TEST_F(ObjectsTest, AFullDepthListRefusesEvenWhenItsEntriesNameNoObject) {
  // The depth list names 100 pictures but no picture file exists, so nothing loads; creation is
  // still refused, so the limit follows the depth list entries rather than the loaded objects.
  ASSERT_TRUE(gamedata::WriteDepthList(Frame(), std::vector<std::string>(100, "image")).ok());
  Reload();
  EXPECT_EQ(layer->size(), 0);
  EXPECT_EQ(layer->CreateText("ещё").message(), messages::kTooManyObjects);
}

TEST_F(ObjectsTest, SelectingATextObjectWritesItsCountPlaceAndText) {
  AddText("Дверь");
  AddText("Окно");
  // Keys an older editor may have left otherwise.
  ASSERT_TRUE(
      gamedata::IniWriteInt(FrameFile("Текстовые_объекты.ini"), "Свойства", "всего", 9).ok());
  Reload();
  const int index = IndexOf(ObjectKind::kText, 1);
  // The text shown is what pressing writes, whatever the file says.
  ASSERT_TRUE(
      gamedata::IniWriteString(FrameFile("Текстовые_объекты.ini"), "1", "текст", "Иное").ok());
  ASSERT_TRUE(gamedata::IniWriteInt(FrameFile("Текстовые_объекты.ini"), "1", "актив", 3).ok());
  // The dragged position (-30, 420) is in the file once Select returns, while text object 0 keeps
  // x=50.
  layer->DragTo(index, -30, 420);
  ASSERT_TRUE(layer->Select(index).ok());
  ExpectSection(Texts(), "Свойства", {{"всего", "2"}});
  ExpectSection(Texts(), "1", {{"актив", "1"}, {"x", "-30"}, {"y", "420"}, {"текст", "Окно"}});
  ExpectSection(Texts(), "0", {{"x", "50"}});
  EXPECT_EQ(layer->selected(), (ObjectRef{ObjectKind::kText, 1}));
  EXPECT_EQ(layer->selected_name(), "Текст 1");
  EXPECT_EQ(layer->selected_index(), index);
}

TEST_F(ObjectsTest, SelectingAPictureWritesOnlyItsPlace) {
  AddPicture();
  ASSERT_TRUE(
      gamedata::IniWriteInt(FrameFile("Графические_объекты.ini"), "Свойства", "всего", 9).ok());
  Reload();
  layer->DragTo(0, 300, 200);
  ASSERT_TRUE(layer->Select(0).ok());
  ExpectSection(Pictures(), "0", {{"x", "300"}, {"y", "200"}});
  ExpectSection(Pictures(), "Свойства", {{"всего", "9"}});
  EXPECT_FALSE(Pictures().Find("0", "текст"));
  EXPECT_EQ(layer->selected_name(), "Изображение 0");
}

TEST_F(ObjectsTest, SelectingOneKindKeepsTheOtherKindsNumber) {
  AddText("а");
  AddText("б");
  AddPicture();
  ASSERT_TRUE(layer->Select(IndexOf(ObjectKind::kText, 1)).ok());
  ASSERT_TRUE(layer->Select(IndexOf(ObjectKind::kImage, 0)).ok());
  EXPECT_EQ(layer->selected(), (ObjectRef{ObjectKind::kImage, 0}));
  // Selecting a picture keeps the number last selected among text objects; after Reload both
  // numbers fall back to 0.
  EXPECT_EQ(layer->selected_number(ObjectKind::kText), 1);
  // A frame loaded afresh selects nothing, with both numbers 0.
  Reload();
  EXPECT_FALSE(layer->selected());
  EXPECT_EQ(layer->selected_name(), "");
  EXPECT_EQ(layer->selected_number(ObjectKind::kText), 0);
}

TEST_F(ObjectsTest, SelectingAnUnchangedObjectLeavesNoUndoStep) {
  AddText("Дверь");
  const int steps = workspace->undo_stack().count();
  // Select writes only values that are already in the file, so the undo count stays the same.
  ASSERT_TRUE(layer->Select(0).ok());
  EXPECT_EQ(workspace->undo_stack().count(), steps);
}

TEST_F(ObjectsTest, TheNewTextIsWrittenAtOnceAndSurvivesAnotherFrame) {
  AddText("Дверь");
  // ChangeText writes at once and refits the width: "Дверь" gives 35 and "Калитка" gives 49.
  ASSERT_TRUE(layer->ChangeText(0, "Калитка").ok());
  EXPECT_EQ(layer->object(0).text, "Калитка");
  EXPECT_EQ(layer->object(0).width, 49);
  // Going to frame 2 and back, then reloading, shows that the new text was read from disk.
  workspace->SelectFrame(2);
  workspace->SelectFrame(0);
  Reload();
  EXPECT_EQ(layer->object(0).text, "Калитка");
}

TEST_F(ObjectsTest, FontKeysRoundTrip) {
  AddText("Дверь");
  gamedata::ObjectFont font;
  font.size = 14;
  font.colour = 255;
  font.height = -19;
  font.pitch = 2;
  font.name = "Liberation Serif";
  font.pixels_per_inch = 96;
  // The 16 passes cover every combination of the four style bits; the colour differs on each pass
  // so every write changes the file. The last pass, styles=15, leaves all four styles set and the
  // colour 1015, as the checks after the loop expect.
  for (int styles = 0; styles < 16; ++styles) {
    font.bold = (styles & 1) != 0;
    font.italic = (styles & 2) != 0;
    font.underline = (styles & 4) != 0;
    font.strike_out = (styles & 8) != 0;
    font.colour = 1000 + styles;
    ASSERT_TRUE(layer->ChangeFont(0, font).ok());
    const gamedata::SceneObject back = gamedata::ReadSceneObject(Frame(), ObjectKind::kText, 0);
    EXPECT_EQ(back.font.size, font.size);
    EXPECT_EQ(back.font.colour, font.colour);
    EXPECT_EQ(back.font.height, font.height);
    EXPECT_EQ(back.font.pitch, font.pitch);
    EXPECT_EQ(back.font.name, font.name);
    EXPECT_EQ(back.font.pixels_per_inch, font.pixels_per_inch);
    EXPECT_EQ(back.font.bold, font.bold);
    EXPECT_EQ(back.font.italic, font.italic);
    EXPECT_EQ(back.font.underline, font.underline);
    EXPECT_EQ(back.font.strike_out, font.strike_out);
    // The hover colour takes the font's colour.
    EXPECT_EQ(back.hover_colour, font.colour);
  }
  ExpectSection(Texts(), "0", {{"style1", "1"}, {"style4", "1"}, {"pitch", "2"}});
  // The box is fitted to the new font, and the font is the default of the
  // keys a text object lacks.
  EXPECT_EQ(layer->object(0).height, 21);
  // The last font written becomes the workspace's default for keys that a text object lacks.
  EXPECT_EQ(workspace->object_font_default().name, "Liberation Serif");
  EXPECT_EQ(layer->object(0).hover_colour, 1015);
}

TEST_F(ObjectsTest, ClickActionAndHoverColourAreWrittenToTheSelectedObject) {
  AddText("Дверь");
  AddPicture();
  // Index 1 is the picture, added second, so the action and hover colour go to picture section
  // "0", and the text section keeps -1 and 0.
  ASSERT_TRUE(layer->Select(1).ok());
  ASSERT_TRUE(layer->SetAction(2).ok());
  ASSERT_TRUE(layer->SetHoverColour(65280).ok());
  ExpectSection(Pictures(), "0", {{"действие", "2"}, {"цвет", "65280"}});
  EXPECT_EQ(layer->object(1).action, 2);
  EXPECT_EQ(layer->object(1).hover_colour, 65280);
  ExpectSection(Texts(), "0", {{"действие", "-1"}, {"цвет", "0"}});

  ASSERT_TRUE(layer->Select(0).ok());
  ASSERT_TRUE(layer->SetAction(1).ok());
  ASSERT_TRUE(layer->SetHoverColour(-16777188).ok());
  ExpectSection(Texts(), "0", {{"действие", "1"}, {"цвет", "-16777188"}});
  // ClearAction writes -1, the same value a new object starts with.
  ASSERT_TRUE(layer->ClearAction().ok());
  ExpectSection(Texts(), "0", {{"действие", "-1"}});
  ExpectSection(Pictures(), "0", {{"действие", "2"}});
}

TEST_F(ObjectsTest, NothingIsWrittenWithoutASelection) {
  AddText("Дверь");
  AddPicture();
  const FolderBytes before = Files();
  const int steps = workspace->undo_stack().count();
  // With nothing selected these calls return ok but write nothing and push no undo step. Even the
  // non-number step "нет" is accepted, so the missing selection is checked before the step text is
  // parsed.
  EXPECT_TRUE(layer->SetAction(2).ok());
  EXPECT_TRUE(layer->ClearAction().ok());
  EXPECT_TRUE(layer->SetHoverColour(255).ok());
  EXPECT_TRUE(layer->Step(Target::kPosition, Direction::kRight, "10").ok());
  EXPECT_TRUE(layer->Step(Target::kSize, Direction::kDown, "нет").ok());
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(workspace->undo_stack().count(), steps);
  // Nor after the selected object was deleted.
  ASSERT_TRUE(layer->Select(1).ok());
  // Deleting the selected object leaves nothing selected, so the hover colour that follows is not
  // written.
  ASSERT_TRUE(layer->Delete(1).ok());
  const FolderBytes after_delete = Files();
  EXPECT_TRUE(layer->SetHoverColour(255).ok());
  EXPECT_EQ(Files(), after_delete);
}

TEST_F(ObjectsTest, MovingByTheStep) {
  AddText("а");
  AddText("б");
  AddText("в");
  const int third = IndexOf(ObjectKind::kText, 2);
  ASSERT_TRUE(layer->Select(third).ok());
  // Worked steps from (50, 50): right 10 gives x 60, right -5 gives 55, up " 60 " gives y -10
  // (surrounding spaces are accepted), left 100 gives x -45, down 1 gives y -9.
  ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kRight, "10").ok());
  ExpectSection(Texts(), "2", {{"x", "60"}, {"y", "50"}});
  EXPECT_EQ(layer->object(third).x, 60);
  ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kRight, "-5").ok());
  ExpectSection(Texts(), "2", {{"x", "55"}});
  ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kUp, " 60 ").ok());
  ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kLeft, "100").ok());
  ExpectSection(Texts(), "2", {{"x", "-45"}, {"y", "-10"}});
  ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kDown, "1").ok());
  ExpectSection(Texts(), "2", {{"y", "-9"}});
  ExpectSection(Texts(), "1", {{"x", "50"}, {"y", "50"}});
}

TEST_F(ObjectsTest, ResizingByTheStep) {
  AddPicture();
  ASSERT_TRUE(layer->Select(0).ok());
  // Picture size steps from 105×105: up 10 gives h 95, right 10 gives w 115, left 200 gives w -85,
  // down 5 gives h 100. Negative widths are written as they are, and x and y do not move.
  ASSERT_TRUE(layer->Step(Target::kSize, Direction::kUp, "10").ok());
  ExpectSection(Pictures(), "0", {{"w", "105"}, {"h", "95"}});
  ASSERT_TRUE(layer->Step(Target::kSize, Direction::kRight, "10").ok());
  ASSERT_TRUE(layer->Step(Target::kSize, Direction::kLeft, "200").ok());
  ASSERT_TRUE(layer->Step(Target::kSize, Direction::kDown, "5").ok());
  ExpectSection(Pictures(), "0", {{"w", "-85"}, {"h", "100"}, {"x", "10"}, {"y", "10"}});
  EXPECT_EQ(layer->object(0).width, -85);
  EXPECT_EQ(layer->object(0).height, 100);
}

TEST_F(ObjectsTest, ATextObjectsStepSizeHoldsUntilItsTextIsSetAgain) {
  AddText("Дверь");
  ASSERT_TRUE(layer->Select(0).ok());
  // A size step sets the width to 35+20=55. Creating another object keeps it, and only setting the
  // text again, even to the same text, refits the width to 35.
  ASSERT_TRUE(layer->Step(Target::kSize, Direction::kRight, "20").ok());
  EXPECT_EQ(layer->object(0).width, 55);
  ExpectSection(Texts(), "0", {{"w", "55"}});
  // Another object's creation leaves it as it is shown.
  AddPicture();
  EXPECT_EQ(layer->object(0).width, 55);
  ASSERT_TRUE(layer->ChangeText(0, "Дверь").ok());
  EXPECT_EQ(layer->object(0).width, 35);
}

TEST_F(ObjectsTest, AStepThatIsNoWholeNumberIsRefusedAndNothingMoves) {
  AddText("а");
  ASSERT_TRUE(layer->Select(0).ok());
  const FolderBytes before = Files();
  const int steps = workspace->undo_stack().count();
  // Refused inputs: empty, letters, a decimal, a trailing unit, a value beyond the 32-bit range, a
  // doubled sign and a lone sign.
  for (const char* step : {"", "abc", "1.5", "10px", "99999999999", "--1", "+"}) {
    const gamedata::Status refused = layer->Step(Target::kPosition, Direction::kRight, step);
    EXPECT_FALSE(refused.ok()) << step;
    EXPECT_EQ(refused.message(), messages::kBadStep) << step;
  }
  EXPECT_EQ(layer->object(0).x, 50);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(workspace->undo_stack().count(), steps);
}

TEST_F(ObjectsTest, StepsStopAtTheEndsOfTheFormatsRange) {
  AddPicture();
  ASSERT_TRUE(
      gamedata::IniWriteInt(FrameFile("Графические_объекты.ini"), "0", "x", 2147483600).ok());
  Reload();
  ASSERT_TRUE(layer->Select(0).ok());
  // From x=2147483600, a step of 2147483647 would overflow, so x stops at 2147483647. Moving left
  // by -2147483648 adds 2^31 and stops at the same end.
  ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kRight, "2147483647").ok());
  ExpectSection(Pictures(), "0", {{"x", "2147483647"}});
  ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kLeft, "-2147483648").ok());
  ExpectSection(Pictures(), "0", {{"x", "2147483647"}});
}

TEST_F(ObjectsTest, ARunOfStepsOnOneObjectIsOneUndoStep) {
  AddText("а");
  AddText("б");
  ASSERT_TRUE(layer->Select(0).ok());
  const FolderBytes start = Files();
  const int steps = workspace->undo_stack().count();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kRight, "10").ok());
  }
  // Five moves of the same object make one undo step. The resize adds a second, and the two moves
  // after selecting object 1 add a third, for steps+3. Two undos remove that run and the resize,
  // and the third undo removes the five moves.
  EXPECT_EQ(workspace->undo_stack().count(), steps + 1);
  const FolderBytes moved = Files();
  // A resize is a run of its own; selecting another object ends a run.
  ASSERT_TRUE(layer->Step(Target::kSize, Direction::kRight, "10").ok());
  EXPECT_EQ(workspace->undo_stack().count(), steps + 2);
  ASSERT_TRUE(layer->Select(1).ok());
  ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kDown, "10").ok());
  ASSERT_TRUE(layer->Step(Target::kPosition, Direction::kDown, "10").ok());
  EXPECT_EQ(workspace->undo_stack().count(), steps + 3);
  workspace->undo_stack().undo();
  workspace->undo_stack().undo();
  EXPECT_EQ(Files(), moved);
  workspace->undo_stack().undo();
  EXPECT_EQ(Files(), start);
}

TEST_F(ObjectsTest, APictureChosenInThePictureManagerIsWrittenWithItsSize) {
  AddPicture();
  // The slot picks out the picture object for a later WritePicture, which stores the jpeg as
  // "Изображение_0.jpg" and writes w and h from the given size.
  const auto slot = layer->SlotOf(0);
  ASSERT_TRUE(slot);
  const std::string jpeg = editor_testing::JpegBytes(100, 100);
  ASSERT_TRUE(layer->WritePicture(*slot, jpeg, QSize(100, 100)).ok());
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Кадры/Пролог/Изображение_0.jpg"), jpeg);
  ExpectSection(Pictures(), "0", {{"w", "100"}, {"h", "100"}});
  EXPECT_EQ(layer->object(0).width, 100);
  EXPECT_TRUE(layer->objects()[0].picture_file);
  EXPECT_EQ(layer->objects()[0].picture.size(), QSize(100, 100));
}

TEST_F(ObjectsTest, APictureChosenForAnotherFrameGoesToThatFrame) {
  AddPicture();
  const auto slot = layer->SlotOf(0);
  ASSERT_TRUE(slot);
  workspace->SelectFrame(2);
  Reload();
  // The slot still points at "Пролог" after frame 2 is shown: the size is written there, no jpg
  // appears in "Глава", and the layer, which now shows the empty frame 2, stays at size 0.
  ASSERT_TRUE(layer->WritePicture(*slot, editor_testing::JpegBytes(60, 30), QSize(60, 30)).ok());
  ExpectSection(Pictures(), "0", {{"w", "60"}, {"h", "30"}});
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Сказка/Кадры/Глава/Изображение_0.jpg"));
  EXPECT_EQ(layer->size(), 0);
}

TEST_F(ObjectsTest, APictureForAnObjectDeletedMeanwhileIsNotWritten) {
  AddPicture();
  const auto slot = layer->SlotOf(0);
  ASSERT_TRUE(slot);
  ASSERT_TRUE(layer->Delete(0).ok());
  const FolderBytes before = Files();
  const gamedata::Status refused =
      layer->WritePicture(*slot, editor_testing::JpegBytes(60, 30), QSize(60, 30));
  // The slot's object was deleted, so nothing is written; the refusal holds after switching frames
  // too.
  EXPECT_EQ(refused.message(), messages::kObjectDeleted);
  EXPECT_EQ(Files(), before);
  // The same for a frame that is not shown any more.
  workspace->SelectFrame(2);
  Reload();
  EXPECT_FALSE(layer->WritePicture(*slot, "jpeg", QSize(1, 1)).ok());
  EXPECT_EQ(Files(), before);
}

// Deleting an earlier picture object gives the later one its number: the
// picture chosen for the later object must not land on the one after it.
TEST_F(ObjectsTest, APictureForAnObjectRenumberedMeanwhileIsNotWritten) {
  AddPicture();
  AddPicture();
  AddPicture();
  // After picture 0 is deleted, the old picture 1 becomes 0 and the old 2 becomes 1. The slot for
  // 1 is therefore refused with kObjectsRenumbered, also from another frame.
  const auto slot = layer->SlotOf(1);
  ASSERT_TRUE(slot);
  ASSERT_TRUE(layer->Delete(IndexOf(ObjectKind::kImage, 0)).ok());
  const FolderBytes before = Files();
  const gamedata::Status refused =
      layer->WritePicture(*slot, editor_testing::JpegBytes(60, 30), QSize(60, 30));
  EXPECT_EQ(refused.message(), messages::kObjectsRenumbered);
  EXPECT_EQ(Files(), before);
  workspace->SelectFrame(2);
  Reload();
  EXPECT_EQ(layer->WritePicture(*slot, "jpeg", QSize(1, 1)).message(),
            messages::kObjectsRenumbered);
  EXPECT_EQ(Files(), before);
}

TEST_F(ObjectsTest, EveryEditIsUndoneAndRedoneByteForByte) {
  AddText("Дверь");
  AddPicture();
  GivePicture(0, 30);
  GiveRandomList(ObjectKind::kImage, 0, "Глава");
  Reload();
  struct Operation {
    const char* name;
    int select;  // the object to select first, or -1
    std::function<gamedata::Status()> run;
  };
  gamedata::ObjectFont font;
  font.name = "Liberation Mono";
  font.bold = true;
  font.colour = 128;
  const Operation operations[] = {
      {"create text", -1, [&] { return layer->CreateText("Окно").status(); }},
      {"create picture", -1, [&] { return layer->CreatePicture().status(); }},
      {"drag and select", -1,
       [&] {
         layer->DragTo(0, 400, 300);
         return layer->Select(0);
       }},
      {"change text", 0, [&] { return layer->ChangeText(0, "Калитка"); }},
      {"change font", 0, [&] { return layer->ChangeFont(0, font); }},
      {"picture", -1,
       [&] {
         return layer->WritePicture(*layer->SlotOf(0), editor_testing::JpegBytes(50, 40), {50, 40});
       }},
      {"click action", 1, [&] { return layer->SetAction(2); }},
      {"clear action", 1, [&] { return layer->ClearAction(); }},
      {"hover colour", 0, [&] { return layer->SetHoverColour(255); }},
      {"move", 0, [&] { return layer->Step(Target::kPosition, Direction::kDown, "7"); }},
      {"resize", 1, [&] { return layer->Step(Target::kSize, Direction::kLeft, "7"); }},
      {"delete text", -1, [&] { return layer->Delete(0); }},
      {"delete picture", -1, [&] { return layer->Delete(IndexOf(ObjectKind::kImage, 0)); }},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    // Operations build on each other's files; Reload brings the layer in line with the disk left
    // by the previous redo.
    Reload();
    if (operation.select >= 0) {
      ASSERT_TRUE(layer->Select(operation.select).ok());
    }
    const FolderBytes before = Files();
    const int steps = workspace->undo_stack().count();
    const gamedata::Status done = operation.run();
    ASSERT_TRUE(done.ok()) << done.message();
    const FolderBytes after = Files();
    // The operation must change bytes, or the later undo and redo comparisons would prove nothing.
    ASSERT_NE(after, before);
    ASSERT_EQ(workspace->undo_stack().count(), steps + 1);
    workspace->undo_stack().undo();
    EXPECT_EQ(Files(), before);
    workspace->undo_stack().redo();
    EXPECT_EQ(Files(), after);
  }
}

TEST_F(ObjectsTest, AnIndexThatNamesNoFittingObjectChangesNothing) {
  AddText("Дверь");
  AddPicture();
  const FolderBytes before = Files();
  // With two objects, -1, 2 and 3 name none; each call returns ok and changes nothing.
  for (const int index : {-1, 2, 3}) {
    layer->DragTo(index, 1, 1);
    EXPECT_TRUE(layer->Select(index).ok());
    EXPECT_TRUE(layer->ChangeText(index, "нет").ok());
    EXPECT_TRUE(layer->ChangeFont(index, gamedata::ObjectFont()).ok());
    EXPECT_TRUE(layer->Delete(index).ok());
  }
  // A picture has no text and no font.
  EXPECT_TRUE(layer->ChangeText(1, "нет").ok());
  gamedata::ObjectFont bold;
  bold.bold = true;
  EXPECT_TRUE(layer->ChangeFont(1, bold).ok());
  EXPECT_EQ(Files(), before);
  EXPECT_FALSE(layer->selected());
  EXPECT_EQ(layer->size(), 2);
  EXPECT_EQ(layer->object(0).x, 50);
}

TEST_F(ObjectsTest, WithoutAFrameNothingIsCreated) {
  // Clear leaves the layer with no frame, so creation is refused and no depth list file is
  // written.
  layer->Clear();
  EXPECT_EQ(layer->CreateText("а").message(), messages::kNoFrameSelected);
  EXPECT_EQ(layer->CreatePicture().message(), messages::kNoFrameSelected);
  EXPECT_FALSE(fs::exists(FrameFile("Глубина объектов.ini")));
}

}  // namespace
}  // namespace editor
