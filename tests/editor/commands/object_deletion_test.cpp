/*
 * Tests deleting scene objects from a frame through the object layer that ObjectsTest provides. A
 * parameterised suite builds mixes of text and picture objects, each object given its own marks.
 * It deletes one object and checks the results: each surviving object is renumbered within its
 * kind, keeps its text, picture file and random list, and the depth list closes up. The kind's
 * last INI section is left behind but marked inactive. Further tests check undo and redo byte for
 * byte, a refused write rolling back, and a reference to an object that does not exist.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "editor/commands/object_edits.h"
#include "gamedata/text_list.h"
#include "imaging/picture_file.h"
#include "tests/editor/support/objects_fixture.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::FolderBytes;
using editor_testing::ObjectsTest;
using gamedata::ObjectKind;

// One object of a frame, made in this order, with or without a picture
// file (pictures only) and a random list.
struct Made {
  ObjectKind kind;
  // `picture` applies only to pictures. A text never gets a picture file, whatever this says.
  bool picture = true;
  bool list = true;
};
// constexpr, because DeletionCase lists are built from these in the instantiation below.
constexpr Made kText{ObjectKind::kText, false, true};
constexpr Made kPicture{ObjectKind::kImage, true, true};

struct DeletionCase {
  const char* name;
  std::vector<Made> objects;
  // Index into `objects` of the one object to delete. It also serves as its depth position,
  // because objects are made in this order.
  int deleted;  // its place in `objects`
};

// Every object carries marks of its own: its text, its picture's width and
// its random list's line, so that after a deletion each file can be told to
// belong to the right object.
std::string Mark(int made) {
  // The mark is set by creation index, not by object number, so it shows where an object's data
  // ended up after renumbering.
  return "объект " + std::to_string(made);
}
int PictureWidth(int made) {
  // Object 2's picture is 22 pixels wide. If a picture file lands on the wrong object after
  // renumbering, the width gives it away.
  return 20 + made;
}

class ObjectDeletionTest : public ObjectsTest, public testing::WithParamInterface<DeletionCase> {
 protected:
  // Makes the objects through the layer.
  void Make(const std::vector<Made>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const Made& made = objects[i];
      const int at = static_cast<int>(i);
      // Texts and pictures are numbered separately. ref.number is the object's number within its
      // own kind.
      const ObjectRef ref = made.kind == ObjectKind::kText ? AddText(Mark(at)) : AddPicture();
      if (made.kind == ObjectKind::kImage && made.picture) {
        GivePicture(ref.number, PictureWidth(at));
      }
      if (made.list) {
        GiveRandomList(made.kind, ref.number, Mark(at));
      }
    }
    // Reload after building, so the layer reflects the files just written.
    Reload();
  }

  int PictureWidthOf(int number) const {
    const QImage picture = imaging::LoadPicture(FrameFile(gamedata::ObjectPictureFileName(number)));
    // -1 stands for a picture file that is absent or does not decode.
    return picture.isNull() ? -1 : picture.width();
  }
  std::optional<std::vector<std::string>> ListOf(ObjectKind kind, int number) const {
    // Returns nullopt when the object has no random list file, which is how the objects built
    // without a list are checked.
    return gamedata::ReadTextList(FrameFile(gamedata::ObjectRandomListFileName(kind, number)));
  }
};

TEST_P(ObjectDeletionTest, EveryOtherObjectKeepsItsOwnFiles) {
  const DeletionCase& c = GetParam();
  Make(c.objects);
  const Made& doomed = c.objects[static_cast<std::size_t>(c.deleted)];
  // How many objects of the deleted kind existed. After the deletion, the count written to the
  // kind's file must be one less.
  const int kind_count = static_cast<int>(std::count_if(
      c.objects.begin(), c.objects.end(), [&](const Made& m) { return m.kind == doomed.kind; }));
  ASSERT_TRUE(layer->Select(c.deleted).ok());
  const gamedata::Status deleted = layer->Delete(c.deleted);
  ASSERT_TRUE(deleted.ok()) << deleted.message();
  // Deleting the selected object clears the selection.
  EXPECT_FALSE(layer->selected());

  // The remaining objects, each under its new number, in drawing order.
  std::vector<std::string> depth;
  int next_text = 0;
  int next_picture = 0;
  ASSERT_EQ(layer->size(), static_cast<int>(c.objects.size()) - 1);
  for (std::size_t i = 0; i < c.objects.size(); ++i) {
    const int made = static_cast<int>(i);
    if (made == c.deleted) {
      continue;
    }
    const Made& object = c.objects[i];
    const bool text = object.kind == ObjectKind::kText;
    // Survivors of each kind take consecutive numbers in creation order. For example, with {T, P,
    // T, P, T} and object 1 deleted, object 3 becomes picture 0, and the texts stay 0, 1 and 2.
    const int number = text ? next_text++ : next_picture++;
    SCOPED_TRACE(Mark(made) + " now number " + std::to_string(number));
    const int index = static_cast<int>(depth.size());
    EXPECT_EQ(layer->object(index).kind, object.kind);
    EXPECT_EQ(layer->object(index).number, number);
    // Depth is 1-based and follows the remaining objects with no gap.
    EXPECT_EQ(layer->object(index).depth, index + 1);
    depth.emplace_back(text ? "label" : "image");
    const gamedata::SceneObject stored = gamedata::ReadSceneObject(Frame(), object.kind, number);
    EXPECT_TRUE(stored.active);
    if (text) {
      EXPECT_EQ(stored.text, Mark(made));
    } else {
      EXPECT_EQ(PictureWidthOf(number), object.picture ? PictureWidth(made) : -1);
      EXPECT_EQ(layer->objects()[static_cast<std::size_t>(index)].picture_file, object.picture);
    }
    EXPECT_EQ(ListOf(object.kind, number),
              object.list ? std::optional(std::vector<std::string>{Mark(made)}) : std::nullopt);
  }
  EXPECT_EQ(Depth(), depth);

  // The kind's last section stays behind, no longer live, with no files.
  const int left = kind_count - 1;
  // The kind's "всего" drops to `left`. The section numbered `left`, which the last object used to
  // hold, stays behind with "актив" set to 0.
  const gamedata::IniDocument kind_file = Ini(std::string(gamedata::ObjectFileName(doomed.kind)));
  EXPECT_EQ(kind_file.ReadInt("Свойства", "всего", -1), left);
  EXPECT_EQ(kind_file.ReadInt(std::to_string(left), "актив", -1), 0);
  // The trailing number's random list and picture files are removed, not left over from the shift.
  EXPECT_FALSE(fs::exists(FrameFile(gamedata::ObjectRandomListFileName(doomed.kind, left))));
  if (doomed.kind == ObjectKind::kImage) {
    EXPECT_FALSE(fs::exists(FrameFile(gamedata::ObjectPictureFileName(left))));
  }
}

TEST_P(ObjectDeletionTest, UndoBringsEverythingBackAndRedoDeletesAgain) {
  const DeletionCase& c = GetParam();
  Make(c.objects);
  // Files() takes a snapshot of the whole folder's bytes, so undo and redo are compared across
  // every file at once.
  const FolderBytes before = Files();
  ASSERT_TRUE(layer->Delete(c.deleted).ok());
  const FolderBytes after = Files();
  workspace->undo_stack().undo();
  EXPECT_EQ(Files(), before);
  // Reload after undo, so the layer reflects the restored files before its objects are checked.
  Reload();
  ASSERT_EQ(layer->size(), static_cast<int>(c.objects.size()));
  EXPECT_EQ(layer->object(c.deleted).kind, c.objects[static_cast<std::size_t>(c.deleted)].kind);
  EXPECT_EQ(layer->object(c.deleted).depth, c.deleted + 1);
  workspace->undo_stack().redo();
  EXPECT_EQ(Files(), after);
}

// The same shapes as kPicture and kText, but one without a picture file and two without a random
// list.
const Made kPictureWithoutFile{ObjectKind::kImage, false, true};
const Made kTextWithoutList{ObjectKind::kText, false, false};
const Made kPictureWithoutList{ObjectKind::kImage, true, false};

// Each case's `name` becomes its test name. The cases cover the first, middle, last and only
// object of each kind, mixed kinds, and objects missing files.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectDeletionTest,
    testing::Values(
        DeletionCase{"FirstText", {kText, kText, kText}, 0},
        DeletionCase{"MiddleText", {kText, kText, kText}, 1},
        DeletionCase{"LastText", {kText, kText, kText}, 2}, DeletionCase{"OnlyText", {kText}, 0},
        DeletionCase{"FirstPicture", {kPicture, kPicture, kPicture}, 0},
        DeletionCase{"MiddlePicture", {kPicture, kPicture, kPicture}, 1},
        DeletionCase{"LastPicture", {kPicture, kPicture, kPicture}, 2},
        DeletionCase{"OnlyPicture", {kPicture}, 0},
        DeletionCase{"LaterPictureWithoutFile", {kPicture, kPicture, kPictureWithoutFile}, 0},
        DeletionCase{"NextPictureWithoutFile", {kPicture, kPictureWithoutFile, kPicture}, 0},
        DeletionCase{"DeletedPictureWithoutFile", {kPictureWithoutFile, kPicture, kPicture}, 0},
        DeletionCase{"TextsAndPicturesInterleaved", {kText, kPicture, kText, kPicture, kText}, 1},
        DeletionCase{"TextAmongPictures", {kPicture, kText, kPicture, kText}, 1},
        DeletionCase{
            "ListsOnSomeObjects", {kText, kTextWithoutList, kText, kTextWithoutList, kText}, 0},
        DeletionCase{
            "PictureListsOnSomeObjects", {kPictureWithoutList, kPicture, kPictureWithoutList}, 0}),
    [](const testing::TestParamInfo<DeletionCase>& param_info) { return param_info.param.name; });

TEST_F(ObjectsTest, DeletingTheFirstOfThreeTextsMovesTheOthersDown) {
  AddText("а");
  AddText("б");
  AddText("в");
  // Only text 1 has a random list. After the shift it must belong to text 0, and text 1 must have
  // no list file.
  GiveRandomList(ObjectKind::kText, 1, "Глава");
  ASSERT_TRUE(layer->Delete(0).ok());
  const gamedata::IniDocument texts = Texts();
  EXPECT_EQ(texts.ReadString("0", "текст"), "б");
  EXPECT_EQ(texts.ReadString("1", "текст"), "в");
  // Section "2" keeps its keys, no longer live.
  EXPECT_EQ(texts.ReadString("2", "текст"), "в");
  EXPECT_EQ(texts.ReadInt("2", "актив", -1), 0);
  EXPECT_EQ(texts.ReadInt("Свойства", "всего", -1), 2);
  EXPECT_EQ(gamedata::ReadTextList(FrameFile("Рандом_Текст 0.txt")),
            std::optional(std::vector<std::string>{"Глава"}));
  EXPECT_FALSE(fs::exists(FrameFile("Рандом_Текст 1.txt")));
}

TEST_F(ObjectsTest, DeletingTheOnlyPictureRemovesItsFile) {
  AddPicture();
  GivePicture(0, 40);
  ASSERT_TRUE(layer->Delete(0).ok());
  // With the only picture deleted, its JPEG is removed and section "0" is marked inactive.
  EXPECT_FALSE(fs::exists(FrameFile("Изображение_0.jpg")));
  EXPECT_EQ(Pictures().ReadInt("0", "актив", -1), 0);
  EXPECT_EQ(Depth(), std::vector<std::string>{});
  EXPECT_EQ(layer->size(), 0);
}

TEST_F(ObjectsTest, TheDepthListClosesTheGapAndANewObjectTakesTheEnd) {
  AddText("а");
  AddPicture();
  AddText("б");
  ASSERT_TRUE(layer->Delete(1).ok());
  // The old key "3" is left empty, which ends the list.
  EXPECT_EQ(Ini("Глубина объектов.ini").Find("Глубина объектов", "3"),
            std::optional<std::string>(""));
  // The deleted picture stood at depth 2, so the text that followed it moves up to depth 2.
  EXPECT_EQ(Depth(), (std::vector<std::string>{"label", "label"}));
  EXPECT_EQ(layer->object(1).text, "б");
  EXPECT_EQ(layer->object(1).depth, 2);
  AddPicture();
  // A new picture goes at the end, at depth 3.
  EXPECT_EQ(Depth(), (std::vector<std::string>{"label", "label", "image"}));
  EXPECT_EQ(layer->object(2).depth, 3);
  // Two deletions in a row.
  ASSERT_TRUE(layer->Delete(0).ok());
  ASSERT_TRUE(layer->Delete(0).ok());
  EXPECT_EQ(Depth(), (std::vector<std::string>{"image"}));
  ASSERT_EQ(layer->size(), 1);
  EXPECT_EQ(layer->object(0).depth, 1);
  EXPECT_EQ(Texts().ReadInt("Свойства", "всего", -1), 0);
}

TEST_F(ObjectsTest, ADeletionThatCannotWriteTakesBackWhatItDid) {
  AddThreePictures();
  const FolderBytes before = Files();
  // Makes the pictures' INI file read-only, so the deletion fails partway and has to undo whatever
  // it had already changed.
  fs::permissions(FrameFile("Графические_объекты.ini"), fs::perms::owner_write,
                  fs::perm_options::remove);
  const gamedata::Status refused = layer->Delete(0);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("Unable to write to"), std::string::npos);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(layer->size(), 3);
  // The refused deletion leaves the files and the layer as they were, and the undo stack is
  // expected to hold 3 steps.
  EXPECT_EQ(workspace->undo_stack().count(), 3);
}

TEST_F(ObjectsTest, AnObjectThatIsNotOnTheFrameIsNotDeleted) {
  AddText("а");
  const FolderBytes before = Files();
  const gamedata::Status refused =
      workspace->Run(MakeObjectDeletionEdit(*layer->frame(), ObjectRef{ObjectKind::kText, 3}, {}));
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(Files(), before);
}

}  // namespace
}  // namespace editor
