/*
 * Checks FrameList, which holds the lines of the frame list (a leading tab marks a subframe),
 * along with the name lookup FindFrameByName, FrameFolderPath and MediaFileSize. It also checks
 * GameFolder, which maps backslash-separated game paths onto disk paths. GameFolder matches each
 * path component without regard to case and refuses any path that would leave the game folder or
 * that is not made of plain components.
 */
#include "gamedata/game_folder.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace gamedata {
namespace {

using testing_support::TempFolder;

TEST(FrameIdentity, SubframesCountAndLieBesideTheirParent) {
  // Line(1) keeps the tab while Name(1) drops it. The subframe's folder lies directly under Кадры,
  // beside its parent rather than inside it.
  const FrameList list({"Пролог", "\tВстреча", "Глава"});
  EXPECT_EQ(list.size(), 3);
  EXPECT_EQ(list.Name(1), "Встреча");
  EXPECT_EQ(FrameFolderPath(list.lines()[1]), "Кадры\\Встреча");
  EXPECT_EQ(list.FindByName("Глава"), 2);
  // Tabs anywhere in the searched name are ignored, so "\t\tВстр\tеча" still finds index 1.
  EXPECT_EQ(list.FindByName("\t\tВстр\tеча"), 1);
  EXPECT_EQ(list.Line(1), "\tВстреча");
  EXPECT_TRUE(list.Contains(2));
  EXPECT_FALSE(list.Contains(3));
  // Contains is a range check: only 0 to size() - 1 are true, so 3 and -1 are false.
  EXPECT_FALSE(list.Contains(-1));
}

TEST(FrameIdentity, NameLookupIgnoresTabsAndTheLastMatchWins) {
  const std::vector<std::string> lines = {"A", "Глава", "\tB", "\tГлава", "C"};
  EXPECT_EQ(FindFrameByName(lines, "\tГлава"), 3);
  EXPECT_EQ(FindFrameByName(lines, "B"), 2);
  EXPECT_EQ(FindFrameByName(lines, "глава"), std::nullopt);  // case counts
  EXPECT_EQ(FindFrameByName(lines, "Нет"), std::nullopt);
  // A name that begins another, or that another begins, is no match.
  for (const char* name : {"Глав", "Главаа", "\tГла", "", "\t"}) {
    EXPECT_EQ(FindFrameByName(lines, name), std::nullopt) << name;
    // The FrameList member must agree with the free function on every non-match.
    EXPECT_EQ(FrameList(lines).FindByName(name), std::nullopt) << name;
  }
  EXPECT_EQ(FrameList(lines).FindByName("Г\tлава"), 3);
}

TEST(GameFolder, MediaFileSizeTellsEmptyFromMissing) {
  TempFolder dir;
  dir.WriteBytes("zero.mp3", "");
  dir.WriteBytes("one.mp3", "x");
  // An empty file gives size 0 while a missing one gives -1, so callers can tell the two apart.
  EXPECT_EQ(MediaFileSize(dir / "zero.mp3"), 0);
  EXPECT_EQ(MediaFileSize(dir / "one.mp3"), 1);
  EXPECT_EQ(MediaFileSize(dir / "none.mp3"), -1);
}

TEST(GameFolder, EmptyAndMissingFrameListsBehaveAlike) {
  TempFolder missing;
  TempFolder empty;
  empty.WriteBytes("Кадры.txt", "");
  // An empty Кадры.txt and a missing one both count as missing, and both load as an empty list.
  for (const TempFolder* dir : {&missing, &empty}) {
    const GameFolder folder(dir->path());
    EXPECT_TRUE(FrameListMissing(folder));
    EXPECT_TRUE(FrameList::Load(folder).empty());
  }
}

TEST(GameFolder, LoadsTheFrameListWithTabsKept) {
  TempFolder dir;
  dir.WriteLines("Кадры.txt", {"Пролог", "\tВстреча", "Глава"});
  const FrameList list = FrameList::Load(GameFolder(dir.path()));
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"Пролог", "\tВстреча", "Глава"}));
}

TEST(GameFolder, FixedNamesAreFoundWhateverTheirLetterCase) {
  TempFolder dir;
  dir.WriteBytes("МЕНЮ/Фон.JPG", "jpeg");
  dir.WriteBytes("кадры.TXT", "A\r\n");
  const GameFolder folder(dir.path());
  // Each component is matched regardless of case, so the stored "МЕНЮ/Фон.JPG" is returned.
  EXPECT_EQ(folder.Resolve("меню\\фон.jpg"), dir / "МЕНЮ/Фон.JPG");
  EXPECT_EQ(FrameList::Load(folder).size(), 1);
  // A name that exists nowhere keeps its own spelling, so writers create it so.
  EXPECT_EQ(folder.Resolve("меню\\выход.jpg"), dir / "МЕНЮ/выход.jpg");
}

TEST(GameFolder, PathsThatWouldLeaveTheGameAreRefused) {
  const GameFolder folder("/games/one");
  // The refused paths are parent steps, absolute paths, a leading backslash, "." and the empty
  // path. Empty components, from a doubled or trailing backslash, are refused too.
  for (const char* path : {"..\\secret.ini", "Кадры\\..\\..\\x", "/etc/passwd", "\\etc",
                           "Кадры\\.\\a", "", "Кадры\\\\a", "a\\"}) {
    EXPECT_EQ(folder.Resolve(path), std::nullopt) << path;
  }
  EXPECT_EQ(folder.Resolve("звуки\\фон.mp3"), std::filesystem::path("/games/one/звуки/фон.mp3"));
}

TEST(GameFolder, FrameNamesThatAreNoPlainComponentHaveNoFolder) {
  TempFolder dir;
  const GameFolder folder(dir.path());
  // After one leading tab is dropped, a frame name must be a single plain component. "..", ".",
  // empty names and names holding a separator all give no folder.
  for (const char* line : {"..", "\t..", ".", "", "\t", "a/b", "a\\b", "../../etc"}) {
    EXPECT_EQ(folder.FrameFolder(line), std::nullopt) << line;
  }
  EXPECT_EQ(folder.FrameFolder("\tВстреча"), dir / "Кадры/Встреча");
  // A NUL byte inside the name gives no folder as well.
  EXPECT_EQ(folder.FrameFolder(std::string("a\0b", 3)), std::nullopt);
}

}  // namespace
}  // namespace gamedata
