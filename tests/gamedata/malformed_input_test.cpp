// Garbage in any game file must give defaults, never a crash.
#include <gtest/gtest.h>

#include <random>

#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/game_settings.h"
#include "gamedata/ini_file.h"
#include "gamedata/text_list.h"
#include "tests/support/temp_folder.h"

namespace gamedata {
namespace {

using testing_support::TempFolder;

// The samples are random bytes from a fixed seed, so any failure repeats; embedded NULs; a single
// 10 MB line; lone carriage returns with an unclosed section; a number too large for an int with
// no final line end; and stray brackets and equals signs.
std::vector<std::string> GarbageSamples() {
  std::mt19937 random(1234);
  // The 64 KiB buffer is filled one byte at a time from the low eight bits of each draw.
  std::string noise(64 * 1024, '\0');
  for (char& c : noise) {
    c = static_cast<char>(random() & 0xFF);
  }
  // The sample with NULs passes an explicit length of 9, because building it from the literal
  // alone would stop at the first NUL.
  return {
      noise,
      std::string("[\0\0]\0=\0\r\n", 9),
      std::string(10 * 1024 * 1024, 'A'),           // a 10 MB line
      "\r\r\r[a\r]b=\r=c\r[",                       // lone CRs, unclosed section
      "[действия]\r\nответ1=99999999999999999999",  // no final line end, overflow
      "]]]]=[[[[\n==\n[]\n=\n",
  };
}

// Each sample is written over the same file name, so every load sees only that sample. An answer
// action of -1 and a points rule of 1 are what the record must fall back to.
TEST(MalformedInput, DialogRecordFallsBackToDefaults) {
  TempFolder dir;
  for (const auto& bytes : GarbageSamples()) {
    dir.WriteBytes("диалог.ini", bytes);
    const DialogRecord record = DialogRecord::Load(dir / "диалог.ini");
    EXPECT_EQ(record.answer_actions[0], -1);
    EXPECT_EQ(record.points_rule, 1);
  }
}

// The frame list, the settings and the saved game are all loaded from the same garbage.
// FrameFolder's result is thrown away, because the check is only that the call survives whatever
// names the list produced.
TEST(MalformedInput, ListsAndSettingsLoad) {
  TempFolder dir;
  for (const auto& bytes : GarbageSamples()) {
    dir.WriteBytes("Кадры.txt", bytes);
    dir.WriteBytes("Настройки.ini", bytes);
    dir.WriteBytes("игра.ini", bytes);
    const GameFolder folder(dir.path());
    const FrameList list = FrameList::Load(folder);
    for (int i = 0; i < list.size(); ++i) {
      (void)folder.FrameFolder(list.lines()[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(GameSettings::Load(folder).points_colour, 0);
    EXPECT_EQ(SavedGame::Read(dir / "игра.ini", SavedGame()).points, 0);
  }
}

TEST(MalformedInput, AHugeLineIsOneListEntry) {
  TempFolder dir;
  dir.WriteBytes("list.txt", std::string(10 * 1024 * 1024, 'x'));
  const auto lines = ReadTextList(dir / "list.txt");
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_EQ(lines->front().size(), 10u * 1024 * 1024);
}

// The garbage has no section named s, so the write must keep every existing byte unchanged and
// append a CRLF followed by the new section and key.
TEST(MalformedInput, WritingIntoAGarbageIniKeepsItsBytes) {
  TempFolder dir;
  const std::string garbage("\xFF\x00\x98\r\x01[x", 7);
  dir.WriteBytes("a.ini", garbage);
  ASSERT_TRUE(IniWriteInt(dir / "a.ini", "s", "k", 1).ok());
  EXPECT_EQ(dir.ReadBytes("a.ini"), garbage + "\r\n[s]\r\nk=1\r\n");
}

}  // namespace
}  // namespace gamedata
