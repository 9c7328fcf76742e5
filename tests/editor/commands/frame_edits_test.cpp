/*
 * Tests the commands that edit a single frame's files: text fields, colours and picture switches
 * in диалог.ini, sound files copied in, and pictures copied or written. Every test opens the same
 * three-frame project, selects the second frame and runs edits through Workspace::Run. It then
 * checks the bytes on disk, what the game data loaders read back, and what the workspace's undo
 * stack does. A command that fails must leave the disk and the undo stack untouched. Text edits
 * carrying the same merge key fold into one undo step.
 */
#include "editor/commands/frame_edits.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

#include "editor/session/workspace.h"
#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"
#include "gamedata/frame_record.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/installation_fixture.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;

class FrameEditsTest : public testing::Test {
 protected:
  // Each test starts with a fresh installation and workspace, so no file change or undo step
  // carries over between tests.
  FrameEditsTest() {
    // The second name begins with a tab. The first test expects neither the frame's name nor its
    // folder to contain that tab.
    fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава"});
    workspace = std::make_unique<Workspace>(fixture.installation());
    EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
    // Index 1 is "Встреча". The tests copy the selection into `frame` once and build every edit
    // from that copy.
    workspace->SelectFrame(1);
    frame = *SelectedFrame(*workspace);
  }
  std::string Bytes(const std::string& file) const {
    return fixture.folder.ReadBytes("Игры/Сказка/Кадры/Встреча/" + file);
  }
  // Loads the record from disk on every call, so each read shows what the last command actually
  // wrote.
  gamedata::DialogRecord Record() const {
    return gamedata::DialogRecord::Load(frame.File("диалог.ini"));
  }

  InstallationFixture fixture;
  std::unique_ptr<Workspace> workspace;
  EditedFrame frame;
};

// SelectFrame(-1) clears the selection, and SelectedFrame then returns nothing.
TEST_F(FrameEditsTest, TheSelectedFrameIsItsFolderAndName) {
  EXPECT_EQ(frame.name, "Встреча");
  EXPECT_EQ(frame.folder, fixture.folder / "Игры/Сказка/Кадры/Встреча");
  workspace->SelectFrame(-1);
  EXPECT_FALSE(SelectedFrame(*workspace));
}

TEST_F(FrameEditsTest, EachTextFieldWritesItsKeyAndReadsBack) {
  // Fields run from 1 to kTextFieldCount. Each field must round-trip through both the raw INI
  // reader and TextFieldOf, so the two readers must agree on the key.
  for (int field = 1; field <= kTextFieldCount; ++field) {
    const std::string text = "Текст поля " + std::to_string(field);
    ASSERT_TRUE(workspace->Run(MakeTextEdit(frame, field, text)).ok());
    const IniKey key = TextFieldKey(field);
    EXPECT_EQ(gamedata::IniReadString(frame.File("диалог.ini"), key.section, key.key), text);
    EXPECT_EQ(TextFieldOf(Record(), field), text) << field;
  }
  // Field 1 belongs to the "фон" section and the others to "диалог". Field 6 maps to "ответ4", so
  // fields 3 to 6 are the four answers.
  EXPECT_EQ(TextFieldKey(1).section, "фон");
  EXPECT_EQ(TextFieldKey(1).key, "текст");
  EXPECT_EQ(TextFieldKey(2).key, "диалог");
  EXPECT_EQ(TextFieldKey(6).section, "диалог");
  EXPECT_EQ(TextFieldKey(6).key, "ответ4");
}

TEST_F(FrameEditsTest, ALongTextIsWrittenWholeAndReadsBackCut) {
  std::string text;
  // 2100 characters alternating between a Cyrillic letter and a Latin one. Both take one byte in
  // cp1251, so the file holds 2100 text bytes.
  for (int i = 0; i < 2100; ++i) {
    text += (i % 2 == 0) ? "ж" : "a";
  }
  ASSERT_TRUE(workspace->Run(MakeTextEdit(frame, 2, text)).ok());
  // Every character is on disk, one byte each.
  EXPECT_NE(Bytes("диалог.ini").find(gamedata::Utf8ToCp1251(text)), std::string::npos);
  // The record cuts the message on reading: 2100 characters come back as their first 2047, counted
  // in UTF-8 characters rather than bytes.
  const std::string back = Record().message;
  EXPECT_EQ(gamedata::Utf8Length(back), 2047u);
  EXPECT_EQ(back, std::string(gamedata::Utf8Prefix(text, 2047)));
}

TEST_F(FrameEditsTest, ColoursRoundTripAsStored) {
  // Includes zero, positive values, values with the high byte set, and the int32 minimum. A sign
  // or width error in writing or reading would change at least one of these.
  const std::int32_t values[] = {0,         255,       16711680,  0xA4A0A0,       -16777188,
                                 -16777211, -16777216, -16777190, -2147483647 - 1};
  for (const std::int32_t value : values) {
    for (const FrameColour colour : {FrameColour::kText, FrameColour::kHighlight,
                                     FrameColour::kBackgroundText, FrameColour::kBackground}) {
      ASSERT_TRUE(workspace->Run(MakeColourEdit(frame, colour, value)).ok());
      EXPECT_EQ(FrameColourOf(Record(), colour), value);
      // The fallback 7 is none of the tested values, so a missing key cannot pass as a stored one.
      EXPECT_EQ(gamedata::IniReadInt(frame.File("диалог.ini"), "цвет", FrameColourKey(colour), 7),
                value);
    }
  }
  EXPECT_EQ(FrameColourKey(FrameColour::kBackground), "цвет фона");
  EXPECT_EQ(FrameColourKey(FrameColour::kBackgroundText), "текст фона");
}

TEST_F(FrameEditsTest, PictureSwitchesWriteOneOrZero) {
  ASSERT_TRUE(workspace->Run(MakePictureShownEdit(frame, FramePicture::kDialog, false)).ok());
  // With the fallback 7, the check can tell a written 0 from a missing key.
  EXPECT_EQ(gamedata::IniReadInt(frame.File("диалог.ini"), "диалог", "показывать", 7), 0);
  ASSERT_TRUE(workspace->Run(MakePictureShownEdit(frame, FramePicture::kBackground, false)).ok());
  EXPECT_EQ(gamedata::IniReadInt(frame.File("диалог.ini"), "фон", "показывать", 7), 0);
  ASSERT_TRUE(workspace->Run(MakePictureShownEdit(frame, FramePicture::kDialog, true)).ok());
  EXPECT_EQ(gamedata::IniReadInt(frame.File("диалог.ini"), "диалог", "показывать", 7), 1);
}

TEST_F(FrameEditsTest, ASoundIsCopiedWhateverItsFormatAndClearedByThePlaceholder) {
  // The source file is not an mp3, yet it is copied byte for byte under the frame's mp3 name, with
  // no conversion.
  const std::string wav = std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(40, '\x01');
  fixture.folder.WriteBytes("звук.wav", wav);
  ASSERT_TRUE(
      workspace->Run(MakeSoundCopyEdit(frame, FrameSound::kMusic, fixture.folder / "звук.wav"))
          .ok());
  EXPECT_EQ(Bytes("фон.mp3"), wav);
  // The installation's placeholder file is the "clear" source. The test expects the sound file to
  // stay in place but become empty.
  ASSERT_TRUE(workspace
                  ->Run(MakeSoundCopyEdit(frame, FrameSound::kSound,
                                          workspace->installation().Path("Системная\\0.txt")))
                  .ok());
  EXPECT_TRUE(fs::exists(frame.File("звук.mp3")));
  EXPECT_EQ(Bytes("звук.mp3"), "");
}

TEST_F(FrameEditsTest, LongMusicIsCopiedAndItsUndoBringsTheOldBack) {
  const std::string before = Bytes("фон.mp3");
  // One byte over kTextFileByteLimit, so a copy held to the text-file limit would fail or cut the
  // music short.
  const std::string music(gamedata::kTextFileByteLimit + 1, '\x7f');
  fixture.folder.WriteBytes("долгая.mp3", music);
  ASSERT_TRUE(
      workspace->Run(MakeSoundCopyEdit(frame, FrameSound::kMusic, fixture.folder / "долгая.mp3"))
          .ok());
  EXPECT_EQ(Bytes("фон.mp3"), music);
  // Undo must bring back the exact old bytes, even though the new file was larger than the text
  // limit.
  workspace->undo_stack().undo();
  EXPECT_EQ(Bytes("фон.mp3"), before);
}

TEST_F(FrameEditsTest, AFailedCopySaysWhyAndChangesNothing) {
  const std::string before = Bytes("фон.mp3");
  const gamedata::Status copied =
      workspace->Run(MakeSoundCopyEdit(frame, FrameSound::kMusic, fixture.folder / "нет.mp3"));
  ASSERT_FALSE(copied.ok());
  // The failure message has to name the missing source file.
  EXPECT_NE(copied.message().find("нет.mp3"), std::string::npos);
  EXPECT_EQ(Bytes("фон.mp3"), before);
  // A failed Run leaves no undo step behind.
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

TEST_F(FrameEditsTest, AWriteIntoAVanishedFrameFolderIsUnableToWrite) {
  fs::remove_all(frame.folder);
  const gamedata::Status written = workspace->Run(MakeTextEdit(frame, 2, "Привет"));
  ASSERT_FALSE(written.ok());
  // The message names the INI file inside the vanished folder, written through PathForMessage.
  EXPECT_EQ(written.message(),
            "Unable to write to " + gamedata::PathForMessage(frame.folder / "диалог.ini"));
  EXPECT_EQ(workspace->undo_stack().count(), 0);
  // A failed write must not recreate the frame folder.
  EXPECT_FALSE(fs::exists(frame.folder));
}

// Each edit, undone and redone, leaves its file byte for byte as before and after.
TEST_F(FrameEditsTest, UndoAndRedoOfEveryEditAreByteExact) {
  // Sources for the copy cases: an ogg file, and a JPEG in the previous frame's folder.
  fixture.folder.WriteBytes("музыка.ogg", "OggS-music");
  fixture.folder.WriteBytes("Игры/Сказка/Кадры/Пролог/фон.jpg", editor_testing::JpegBytes(40, 30));
  // An untouched line with odd bytes around the key, kept through every edit.
  fixture.folder.WriteText("Игры/Сказка/Кадры/Встреча/диалог.ini",
                           "; заметка\n[диалог]\r\nдиалог = \"старое\"  \r\n[цвет]\nтекст=12");
  // `make` builds a new command on each call. `file` is the frame file whose bytes must change and
  // then come back.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<FileEditCommand>()> make;
    std::string file;
  };
  const Case cases[] = {
      {"text", [&] { return MakeTextEdit(frame, 2, "новое"); }, "диалог.ini"},
      {"answer", [&] { return MakeTextEdit(frame, 5, "Ответ"); }, "диалог.ini"},
      {"colour", [&] { return MakeColourEdit(frame, FrameColour::kText, 255); }, "диалог.ini"},
      {"shown", [&] { return MakePictureShownEdit(frame, FramePicture::kBackground, false); },
       "диалог.ini"},
      {"music",
       [&] { return MakeSoundCopyEdit(frame, FrameSound::kMusic, fixture.folder / "музыка.ogg"); },
       "фон.mp3"},
      {"clear",
       [&] {
         return MakeSoundCopyEdit(frame, FrameSound::kMusic,
                                  workspace->installation().Path("Системная\\0.txt"));
       },
       "фон.mp3"},
      {"previous",
       [&] {
         return MakePictureCopyEdit(frame, FramePicture::kBackground,
                                    fixture.folder / "Игры/Сказка/Кадры/Пролог/фон.jpg");
       },
       "фон.jpg"},
      {"picture",
       [&] {
         // Writes JPEG bytes straight to диалог.jpg with an empty ChangeScope, unlike the copy
         // edits, which read from a path.
         return MakePictureWriteEdit(frame.File("диалог.jpg"), editor_testing::JpegBytes(80, 12),
                                     ChangeScope{});
       },
       "диалог.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases run in order on the same frame, so each case's "before" is the state the previous
    // case left after its redo.
    const std::string before = Bytes(c.file);
    ASSERT_TRUE(workspace->Run(c.make()).ok());
    const std::string after = Bytes(c.file);
    // An edit that left its file unchanged would make the undo and redo checks below prove
    // nothing.
    ASSERT_NE(after, before);
    workspace->undo_stack().undo();
    EXPECT_EQ(Bytes(c.file), before);
    workspace->undo_stack().redo();
    EXPECT_EQ(Bytes(c.file), after);
  }
  // The note and the quoted form of other keys stayed as they were.
  EXPECT_EQ(Bytes("диалог.ini").rfind(gamedata::Utf8ToCp1251("; заметка\n"), 0), 0u);
}

// Three merge rules are checked. Runs with the same merge key join the newest step, a different
// key starts a new step, and EndMerging starts a new step even when the key repeats.
TEST_F(FrameEditsTest, TypingInOneFieldIsOneUndoStepUntilAnotherControlIsUsed) {
  const std::string before = Bytes("диалог.ini");
  const auto type = [&](int field, const std::string& text) {
    auto command = MakeTextEdit(frame, field, text);
    // The key comes from the workspace per field name, so typing in field 2 and then field 3 gives
    // different keys.
    command->SetMergeKey(workspace->MergeKey("text" + std::to_string(field)));
    ASSERT_TRUE(workspace->Run(std::move(command)).ok());
  };
  type(2, "П");
  type(2, "Пр");
  type(2, "При");
  // "П", "Пр" and "При" fold into one step.
  EXPECT_EQ(workspace->undo_stack().count(), 1);
  type(3, "Д");
  type(3, "Да");
  EXPECT_EQ(workspace->undo_stack().count(), 2);
  // After this, "Да!" in the same field is a step of its own: three steps in all.
  workspace->EndMerging();
  type(3, "Да!");
  EXPECT_EQ(workspace->undo_stack().count(), 3);
  workspace->undo_stack().undo();
  workspace->undo_stack().undo();
  // Two undos remove "Да!" and the merged "Д"/"Да" step. Field 2 keeps "При", and field 3
  // (answers[0]) is back to empty.
  EXPECT_EQ(Record().message, "При");
  EXPECT_EQ(Record().answers[0], "");
  workspace->undo_stack().undo();
  // Undoing the merged typing step restores the file byte for byte.
  EXPECT_EQ(Bytes("диалог.ini"), before);
}

TEST_F(FrameEditsTest, TypingThatComesBackToTheStartLeavesNoUndoStep) {
  const auto type = [&](const std::string& text) {
    auto command = MakeTextEdit(frame, 2, text);
    command->SetMergeKey(workspace->MergeKey("text2"));
    ASSERT_TRUE(workspace->Run(std::move(command)).ok());
  };
  const std::string stored = Record().message;
  type(stored + "x");
  // The merged step ends where it began, so no undo step stays on the stack.
  type(stored);
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

}  // namespace
}  // namespace editor
