/*
 * Checks how a frame's scene objects are named, read, listed and written. LoadAll gathers what
 * LoadSceneObjects passes to its callback, and LiveSection builds an active section whose x value
 * serves as a tag to tell objects apart after loading. Objects are created only from the depth
 * list, where each position names a kind. A "label" or "image" entry reads that kind's current
 * number, and an inactive object leaves the counter where it was. An empty value ends the list,
 * and edits must not write over a depth file that cannot be read. The writer tests round-trip an
 * object through IniDocument's serialize and parse.
 */
#include "gamedata/scene_objects.h"

#include <gtest/gtest.h>

#include "gamedata/ini_file.h"
#include "tests/support/temp_folder.h"

namespace gamedata {
namespace {

using testing_support::TempFolder;
using Entries = std::vector<std::string>;

// Collects the objects in callback order, so indexes in the vector follow the depth order.
std::vector<SceneObject> LoadAll(const TempFolder& frame) {
  std::vector<SceneObject> objects;
  LoadSceneObjects(frame.path(), [&](const SceneObject& o) { objects.push_back(o); });
  return objects;
}

// Builds one section in CRLF form with the active key set to 1 and the given x.
std::string LiveSection(int number, int x) {
  return "[" + std::to_string(number) + "]\r\nактив=1\r\nx=" + std::to_string(x) + "\r\n";
}

// The names must match exactly, including the space before the number in random-list names and the
// underscore in picture names.
TEST(SceneObjectFiles, Names) {
  EXPECT_EQ(ObjectFileName(ObjectKind::kText), "Текстовые_объекты.ini");
  EXPECT_EQ(ObjectFileName(ObjectKind::kImage), "Графические_объекты.ini");
  EXPECT_EQ(ObjectPictureFileName(3), "Изображение_3.jpg");
  EXPECT_EQ(ObjectRandomListFileName(ObjectKind::kText, 0), "Рандом_Текст 0.txt");
  EXPECT_EQ(ObjectRandomListFileName(ObjectKind::kImage, 12), "Рандом_Изображение 12.txt");
}

// With no object file in the folder, every field falls back to a default, and the font values
// checked are what ReadSceneObject fills in. Passing a font as the fourth argument replaces that
// default font.
TEST(SceneObjectFiles, ReadingAMissingObjectGivesDefaults) {
  TempFolder frame;
  const SceneObject text = ReadSceneObject(frame.path(), ObjectKind::kText, 0);
  EXPECT_FALSE(text.active);
  EXPECT_EQ(text.x, 0);
  EXPECT_EQ(text.action, -1);
  EXPECT_EQ(text.text, "");
  EXPECT_EQ(text.font.size, 8);
  EXPECT_EQ(text.font.colour, -16777208);
  EXPECT_EQ(text.font.height, -11);
  EXPECT_EQ(text.font.name, "MS Sans Serif");
  EXPECT_EQ(text.font.pixels_per_inch, 96);
  ObjectFont chosen;
  chosen.name = "Arial";
  chosen.size = 12;
  EXPECT_EQ(ReadSceneObject(frame.path(), ObjectKind::kText, 0, chosen).font.name, "Arial");
}

// The object's keys sit in section 0, after a Свойства section, so the reader must pick the
// section by the object's number and ignore the others.
TEST(SceneObjectFiles, ReadsEveryKeyAndStylesOnlyWhenExactlyOne) {
  TempFolder frame;
  frame.WriteText("Текстовые_объекты.ini",
                  "[Свойства]\r\nвсего=1\r\n[0]\r\nактив=1\r\nx=5\r\ny=6\r\nw=70\r\nh=13\r\n"
                  "текст=Дверь\r\nцвет=255\r\nдействие=2\r\nsize=10\r\ncolor=16711680\r\n"
                  "height=-13\r\npitch=2\r\nname=Arial\r\npixelsperinch=120\r\n"
                  "style1=1\r\nstyle2=2\r\nstyle3=1\r\nstyle4=0\r\n");
  const SceneObject o = ReadSceneObject(frame.path(), ObjectKind::kText, 0);
  EXPECT_TRUE(o.active);
  EXPECT_EQ(o.x, 5);
  EXPECT_EQ(o.y, 6);
  EXPECT_EQ(o.width, 70);
  EXPECT_EQ(o.height, 13);
  EXPECT_EQ(o.text, "Дверь");
  EXPECT_EQ(o.hover_colour, 255);
  EXPECT_EQ(o.action, 2);
  EXPECT_EQ(o.font.size, 10);
  EXPECT_EQ(o.font.colour, 16711680);
  EXPECT_EQ(o.font.height, -13);
  EXPECT_EQ(o.font.pitch, 2);
  EXPECT_EQ(o.font.name, "Arial");
  EXPECT_EQ(o.font.pixels_per_inch, 120);
  EXPECT_TRUE(o.font.bold);
  EXPECT_FALSE(o.font.italic);  // style2 holds 2
  EXPECT_TRUE(o.font.underline);
  EXPECT_FALSE(o.font.strike_out);
}

// Each style key sets its own style, and only when it holds exactly 1.
TEST(SceneObjectFiles, EachStyleKeyCountsOnlyWhenOne) {
  // Member pointers let one loop check each style flag against the key that should set it.
  const std::pair<const char*, bool ObjectFont::*> styles[] = {
      {"style1", &ObjectFont::bold},
      {"style2", &ObjectFont::italic},
      {"style3", &ObjectFont::underline},
      {"style4", &ObjectFont::strike_out},
  };
  for (const auto& [key, style] : styles) {
    for (const auto& [value, expected] :
         {std::pair<const char*, bool>{"1", true}, {"2", false}, {"0", false}, {"", false}}) {
      // Each case parses a one-key document with no final line end through the IniDocument
      // overload, so no file is involved.
      const IniDocument ini = IniDocument::Parse(std::string("[0]\r\n") + key + "=" + value);
      const ObjectFont font = ReadSceneObject(ini, ObjectKind::kText, 0).font;
      EXPECT_EQ(font.*style, expected) << key << "=" << value;
      // Setting one key must leave the other three flags false, so a key wired to the wrong flag
      // shows up.
      for (const auto& [other_key, other] : styles) {
        if (other != style) {
          EXPECT_FALSE(font.*other) << key << " set " << other_key;
        }
      }
    }
  }
}

// Live sections on their own create nothing, because without a depth list there are no entries to
// create objects from.
TEST(SceneObjectLoading, NoDepthListMeansNoObjects) {
  TempFolder frame;
  frame.WriteText("Текстовые_объекты.ini", LiveSection(0, 1));
  frame.WriteText("Графические_объекты.ini", LiveSection(0, 1));
  EXPECT_TRUE(LoadAll(frame).empty());
}

// Text objects take numbers 0 and 1 in the order of their label entries, with the image between
// them. Depth is the entry's position, counted from 1.
TEST(SceneObjectLoading, KindsInterleaveAsTheDepthListSays) {
  TempFolder frame;
  frame.WriteText("Текстовые_объекты.ini", LiveSection(0, 10) + LiveSection(1, 11));
  frame.WriteText("Графические_объекты.ini", LiveSection(0, 20));
  frame.WriteText("Глубина объектов.ini",
                  "[Глубина объектов]\r\n1=label\r\n2=image\r\n3=label\r\n");
  const auto objects = LoadAll(frame);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0].kind, ObjectKind::kText);
  EXPECT_EQ(objects[0].number, 0);
  EXPECT_EQ(objects[0].depth, 1);
  EXPECT_EQ(objects[1].kind, ObjectKind::kImage);
  EXPECT_EQ(objects[1].x, 20);
  EXPECT_EQ(objects[1].depth, 2);
  EXPECT_EQ(objects[2].kind, ObjectKind::kText);
  EXPECT_EQ(objects[2].number, 1);
  EXPECT_EQ(objects[2].x, 11);
  EXPECT_EQ(objects[2].depth, 3);
}

// Only Изображение_1.jpg exists. Image 0 is still created, and image 1 still gets number 1 and x
// 2, so a missing picture does not shift the later numbers.
TEST(SceneObjectLoading, AnObjectWithoutItsPictureStillUsesUpItsNumber) {
  TempFolder frame;
  frame.WriteText("Графические_объекты.ini", LiveSection(0, 1) + LiveSection(1, 2));
  frame.WriteText("Глубина объектов.ini", "[Глубина объектов]\r\n1=image\r\n2=image\r\n");
  frame.WriteBytes("Изображение_1.jpg", "jpeg");
  const auto objects = LoadAll(frame);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[1].number, 1);
  EXPECT_EQ(objects[1].x, 2);
}

TEST(SceneObjectLoading, InactiveSectionsCreateNothingAndKeepTheCounter) {
  // Section 1 is inactive and section 2 live: a counter that moved on past
  // section 1 would reach section 2 at the third entry and create it.
  TempFolder frame;
  frame.WriteText("Текстовые_объекты.ini",
                  LiveSection(0, 1) + "[1]\r\nактив=0\r\nx=9\r\n" + LiveSection(2, 3));
  frame.WriteText("Графические_объекты.ini", "[0]\r\nактив=0\r\n" + LiveSection(1, 4));
  // Entry 4 names no known kind and creates nothing. Both image entries then meet inactive image
  // 0, since the counter stays at 0, so live image 1 is never reached.
  frame.WriteText("Глубина объектов.ini",
                  "[Глубина объектов]\r\n1=label\r\n2=label\r\n3=label\r\n4=other\r\n"
                  "5=image\r\n6=image\r\n");
  const auto objects = LoadAll(frame);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].number, 0);
  EXPECT_EQ(objects[0].x, 1);
}

// Entry 2 is empty and ends the list, so entry 3 is never read, neither by loading nor by
// ReadDepthList.
TEST(SceneObjectLoading, AnEmptyKeyEndsTheList) {
  TempFolder frame;
  frame.WriteText("Текстовые_объекты.ini", LiveSection(0, 1) + LiveSection(1, 2));
  frame.WriteText("Глубина объектов.ini", "[Глубина объектов]\r\n1=label\r\n2=\r\n3=label\r\n");
  EXPECT_EQ(LoadAll(frame).size(), 1u);
  EXPECT_EQ(ReadDepthList(frame.path()), Entries{"label"});
}

// Positions 101 to 120 are written to the file but never read.
TEST(DepthList, ReadsAtMostOneHundredPositions) {
  TempFolder frame;
  std::string text = "[Глубина объектов]\r\n";
  for (int p = 1; p <= 120; ++p) {
    text += std::to_string(p) + "=label\r\n";
  }
  frame.WriteText("Глубина объектов.ini", text);
  EXPECT_EQ(ReadDepthList(frame.path()).size(), 100u);
}

// Removing position 1 shifts the later entries down and writes an empty value at the old last
// position, which the empty-value rule then treats as the end of the list. Removing a position
// past the end still succeeds and changes nothing.
TEST(DepthList, AppendAndRemove) {
  TempFolder frame;
  ASSERT_TRUE(AppendDepthEntry(frame.path(), ObjectKind::kText).ok());
  ASSERT_TRUE(AppendDepthEntry(frame.path(), ObjectKind::kImage).ok());
  ASSERT_TRUE(AppendDepthEntry(frame.path(), ObjectKind::kText).ok());
  EXPECT_EQ(ReadDepthList(frame.path()), (Entries{"label", "image", "label"}));
  ASSERT_TRUE(RemoveDepthPosition(frame.path(), 1).ok());
  EXPECT_EQ(ReadDepthList(frame.path()), (Entries{"image", "label"}));
  EXPECT_EQ(frame.ReadText("Глубина объектов.ini"),
            "[Глубина объектов]\r\n1=image\r\n2=label\r\n3=\r\n");
  ASSERT_TRUE(RemoveDepthPosition(frame.path(), 2).ok());
  EXPECT_EQ(ReadDepthList(frame.path()), Entries{"image"});
  ASSERT_TRUE(RemoveDepthPosition(frame.path(), 5).ok());  // no such position
  EXPECT_EQ(ReadDepthList(frame.path()), Entries{"image"});
}

// A directory at the file's path cannot be read as a file, so both edits must fail and leave it in
// place rather than replace it with a new file.
TEST(DepthList, AFileThatCannotBeReadIsNotWrittenOver) {
  TempFolder frame;
  std::filesystem::create_directories(frame / "Глубина объектов.ini");  // unreadable as a file
  EXPECT_FALSE(AppendDepthEntry(frame.path(), ObjectKind::kText).ok());
  EXPECT_FALSE(RemoveDepthPosition(frame.path(), 1).ok());
  EXPECT_TRUE(std::filesystem::is_directory(frame / "Глубина объектов.ini"));
}

// WriteObjectKey takes either an int or a text value and writes it into that object's section of
// its kind's file. No object file existed before these calls.
TEST(DepthList, WriteWholeAndWriteSingleObjectKeys) {
  TempFolder frame;
  ASSERT_TRUE(WriteDepthList(frame.path(), {"image", "image"}).ok());
  EXPECT_EQ(ReadDepthList(frame.path()), (Entries{"image", "image"}));
  ASSERT_TRUE(WriteObjectKey(frame.path(), ObjectKind::kImage, 1, "актив", 1).ok());
  ASSERT_TRUE(WriteObjectKey(frame.path(), ObjectKind::kImage, 1, "x", 42).ok());
  ASSERT_TRUE(WriteObjectKey(frame.path(), ObjectKind::kText, 0, "текст", "Ключ").ok());
  EXPECT_EQ(ReadSceneObject(frame.path(), ObjectKind::kImage, 1).x, 42);
  EXPECT_TRUE(ReadSceneObject(frame.path(), ObjectKind::kImage, 1).active);
  EXPECT_EQ(ReadSceneObject(frame.path(), ObjectKind::kText, 0).text, "Ключ");
}

}  // namespace
}  // namespace gamedata

namespace gamedata {
namespace {

// Every key of a text object is written into an empty IniDocument, serialized and parsed again, so
// the check covers both WriteSceneObject and the text form. Italic and underline are left unset to
// show that false flags come back false.
TEST(SceneObjectWriter, TextObjectRoundTripsEveryKey) {
  SceneObject object;
  object.kind = ObjectKind::kText;
  object.number = 3;
  object.active = true;
  object.x = -5;
  object.y = 500;
  object.width = 77;
  object.height = 13;
  object.hover_colour = 255;
  object.action = 4;
  object.text = "Дуб";
  object.font.size = 12;
  object.font.colour = 65280;
  object.font.height = -16;
  object.font.pitch = 2;
  object.font.name = "DejaVu Sans";
  object.font.pixels_per_inch = 120;
  object.font.bold = true;
  object.font.strike_out = true;
  IniDocument ini;
  WriteSceneObject(ini, object);
  const SceneObject back =
      ReadSceneObject(IniDocument::Parse(ini.Serialize()), ObjectKind::kText, 3);
  EXPECT_TRUE(back.active);
  EXPECT_EQ(back.x, -5);
  EXPECT_EQ(back.y, 500);
  EXPECT_EQ(back.width, 77);
  EXPECT_EQ(back.height, 13);
  EXPECT_EQ(back.hover_colour, 255);
  EXPECT_EQ(back.action, 4);
  EXPECT_EQ(back.text, "Дуб");
  EXPECT_EQ(back.font.size, 12);
  EXPECT_EQ(back.font.colour, 65280);
  EXPECT_EQ(back.font.height, -16);
  EXPECT_EQ(back.font.pitch, 2);
  EXPECT_EQ(back.font.name, "DejaVu Sans");
  EXPECT_EQ(back.font.pixels_per_inch, 120);
  EXPECT_TRUE(back.font.bold);
  EXPECT_FALSE(back.font.italic);
  EXPECT_FALSE(back.font.underline);
  EXPECT_TRUE(back.font.strike_out);
}

// For an image object the size keys are written, but neither the text key nor any font key such as
// name.
TEST(SceneObjectWriter, PictureObjectsHaveNoTextOrFontKeys) {
  SceneObject object;
  object.kind = ObjectKind::kImage;
  object.number = 0;
  object.active = true;
  object.width = 105;
  IniDocument ini;
  WriteSceneObject(ini, object);
  EXPECT_TRUE(ini.Find("0", "w").has_value());
  EXPECT_FALSE(ini.Find("0", "текст").has_value());
  EXPECT_FALSE(ini.Find("0", "name").has_value());
}

}  // namespace
}  // namespace gamedata
