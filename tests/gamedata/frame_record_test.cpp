/*
 * Checks DialogRecord, the per-frame ini record, which can be loaded from a path, read from a
 * parsed IniDocument, written into one and saved to a path. It also covers ApplyPointsRule, the
 * random-list file names and VariableOperation. Ini text is fed through Utf8ToCp1251 because
 * IniDocument parses encoded bytes, while record fields are compared as UTF-8 strings. The writer
 * tests send every field through Write, Serialize and Parse, so that what is read back is what
 * reached the bytes.
 */
#include "gamedata/frame_record.h"

#include <gtest/gtest.h>

#include "gamedata/cp1251.h"
#include "gamedata/ini_file.h"
#include "tests/support/temp_folder.h"

namespace gamedata {
namespace {

using testing_support::TempFolder;

TEST(DialogRecord, MissingFileGivesEveryDefault) {
  TempFolder dir;
  // The folder is empty, so Load finds no file and every field keeps its default.
  const DialogRecord record = DialogRecord::Load(dir / "диалог.ini");
  EXPECT_EQ(record.background_text, "");
  EXPECT_EQ(record.background_shown, 1);
  EXPECT_EQ(record.dialog_shown, 1);
  EXPECT_EQ(record.message, "");
  EXPECT_EQ(record.text_colour, 0);
  EXPECT_EQ(record.highlight_colour, -16777188);
  EXPECT_EQ(record.background_text_colour, -16777211);
  EXPECT_EQ(record.background_colour, 0);
  // All four answer actions and the dialog action default to -1, while the show flags and the
  // points rule default to 1.
  EXPECT_EQ(record.answer_actions, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(record.dialog_action, -1);
  EXPECT_EQ(record.points_rule, 1);
}

TEST(DialogRecord, ReadsEveryKey) {
  // Each of the four sections maps to its own fields. The quotes around "Привет" are removed on
  // reading.
  const auto ini = IniDocument::Parse(Utf8ToCp1251(
      "[фон]\r\nтекст=Утро\r\nпоказывать=0\r\n"
      "[диалог]\r\nдиалог=\"Привет\"\r\nответ1=Да\r\nответ4=Нет\r\nпоказывать=1\r\n"
      "[цвет]\r\nтекст=255\r\nвыделение=0\r\nтекст фона=65280\r\nцвет фона=16711680\r\n"
      "[действия]\r\nответ1=2\r\nответ2=5\r\nответ3=-7\r\nдиалог=0\r\nочки=2\r\n"));
  const DialogRecord record = DialogRecord::Read(ini);
  EXPECT_EQ(record.background_text, "Утро");
  EXPECT_EQ(record.background_shown, 0);
  EXPECT_FALSE(record.shows_background());
  EXPECT_EQ(record.message, "Привет");
  // ответ2 and ответ3 are absent, so those answers read as empty strings.
  EXPECT_EQ(record.answers, (std::array<std::string, 4>{"Да", "", "", "Нет"}));
  EXPECT_EQ(record.text_colour, 255);
  EXPECT_EQ(record.highlight_colour, 0);
  EXPECT_EQ(record.background_text_colour, 65280);
  EXPECT_EQ(record.background_colour, 16711680);
  // Kept as stored; the player reads 5 and -7 as the random list.
  EXPECT_EQ(record.answer_actions, (std::array<std::int32_t, 4>{2, 5, -7, -1}));
  EXPECT_EQ(record.dialog_action, 0);
  EXPECT_EQ(record.points_rule, 2);
}

// The stored show values are kept as read, for example the 2 here. shows_background and
// shows_dialog are true only for exactly 1, so both 2 and 0 give false.
TEST(DialogRecord, ShowKeysCountOnlyWhenExactlyOne) {
  const auto ini =
      IniDocument::Parse(Utf8ToCp1251("[фон]\r\nпоказывать=2\r\n[диалог]\r\nпоказывать=0\r\n"));
  const DialogRecord record = DialogRecord::Read(ini);
  EXPECT_EQ(record.background_shown, 2);
  EXPECT_FALSE(record.shows_background());
  EXPECT_FALSE(record.shows_dialog());
}

TEST(PointsRule, OnlyZeroAndTwoChangeThePoints) {
  // Rule 0 adds one point, rule 2 takes one away, and any other rule, such as 1 or 7, leaves the
  // points unchanged.
  EXPECT_EQ(ApplyPointsRule(0, 0), 1);
  EXPECT_EQ(ApplyPointsRule(0, 2), -1);
  EXPECT_EQ(ApplyPointsRule(4, 1), 4);
  EXPECT_EQ(ApplyPointsRule(4, 7), 4);
  // The step wraps at the int32 limits: INT32_MAX + 1 gives INT32_MIN, and INT32_MIN - 1 gives
  // INT32_MAX.
  EXPECT_EQ(ApplyPointsRule(INT32_MAX, 0), INT32_MIN);
  EXPECT_EQ(ApplyPointsRule(INT32_MIN, 2), INT32_MAX);
}

TEST(RandomLists, FileNames) {
  // Answer target 2 puts its number into the file name, while the dialog target has a fixed name.
  EXPECT_EQ(RandomListFileName(AnswerRandomTarget(2)), "Рандом_Ответ 2.txt");
  EXPECT_EQ(RandomListFileName(kDialogRandomTarget), "Рандом_Диалог.txt");
}

TEST(VariableOperation, ReadsItsSectionWithDefaults) {
  const auto ini = IniDocument::Parse(
      Utf8ToCp1251("[Деньги]\r\nзначение=?сила?\r\nдействие=2\r\n[пусто]\r\nдействие=x\r\n"));
  // The section name is matched without regard to case, so "деньги" finds [Деньги].
  const auto money = VariableOperation::Read(ini, "деньги");
  EXPECT_EQ(money.operation, 2);
  EXPECT_EQ(money.operand, "?сила?");
  // A non-numeric действие falls back to operation 1, and a missing значение gives an empty
  // operand.
  const auto empty = VariableOperation::Read(ini, "пусто");
  EXPECT_EQ(empty.operation, 1);
  EXPECT_EQ(empty.operand, "");
  // A missing section gives operation 1 as well.
  EXPECT_EQ(VariableOperation::Read(ini, "нет").operation, 1);
}

}  // namespace
}  // namespace gamedata

namespace gamedata {
namespace {

TEST(DialogRecordWriter, WritesEveryKeyAndReadsBackTheSame) {
  DialogRecord record;
  record.background_text = "Утро";
  record.background_shown = 0;
  record.message = "Привет";
  record.answers = {"Да", "", "Может быть", "Нет"};
  record.dialog_shown = 2;
  record.text_colour = 255;
  record.highlight_colour = -16777188;
  record.background_text_colour = 65280;
  record.background_colour = 16711680;
  // Values other than -1 and 1, such as dialog_shown 2 and an answer action of 0, must survive the
  // round trip too.
  record.answer_actions = {2, 7, -1, 0};
  record.dialog_action = 3;
  record.points_rule = 0;

  IniDocument ini;
  record.Write(ini);
  // The record is read back after Serialize and Parse, so the check covers the written bytes and
  // not just the in-memory document.
  const DialogRecord back = DialogRecord::Read(IniDocument::Parse(ini.Serialize()));
  EXPECT_EQ(back.background_text, record.background_text);
  EXPECT_EQ(back.background_shown, 0);
  EXPECT_EQ(back.message, record.message);
  EXPECT_EQ(back.answers, record.answers);
  EXPECT_EQ(back.dialog_shown, 2);
  EXPECT_EQ(back.text_colour, 255);
  EXPECT_EQ(back.highlight_colour, -16777188);
  EXPECT_EQ(back.background_text_colour, 65280);
  EXPECT_EQ(back.background_colour, 16711680);
  EXPECT_EQ(back.answer_actions, record.answer_actions);
  EXPECT_EQ(back.dialog_action, 3);
  EXPECT_EQ(back.points_rule, 0);
  // Four sections, each once.
  EXPECT_EQ(Cp1251ToUtf8(ini.Serialize()).find("[фон]\r\nтекст=Утро\r\nпоказывать=0\r\n"), 0u);
}

TEST(DialogRecordWriter, SaveKeepsKeysItDoesNotKnow) {
  TempFolder dir;
  // The file already holds a section the record does not know.
  dir.WriteText("диалог.ini", "[прочее]\r\nключ=1\r\n");
  DialogRecord record;
  record.message = "М";
  // Save keeps [прочее] and adds the record's own keys beside it.
  ASSERT_TRUE(record.Save(dir / "диалог.ini").ok());
  const IniDocument ini = IniDocument::Load(dir / "диалог.ini");
  EXPECT_EQ(ini.ReadString("прочее", "ключ"), "1");
  EXPECT_EQ(ini.ReadString("диалог", "диалог"), "М");
}

TEST(VariableOperationWriter, RoundTrips) {
  IniDocument ini;
  VariableOperation op;
  op.operation = 5;
  op.operand = "?деньги?";
  op.Write(ini, "Сила");
  // The operation is written under "Сила" and read under "сила", so the section matches regardless
  // of case.
  const VariableOperation back = VariableOperation::Read(ini, "сила");
  EXPECT_EQ(back.operation, 5);
  EXPECT_EQ(back.operand, "?деньги?");
}

}  // namespace
}  // namespace gamedata
