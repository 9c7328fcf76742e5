/*
 * Tests importing a project from another installation into this one. `other` holds the source
 * projects and `ours` receives them. The Import helper runs CopyProjectIn and, only on success,
 * AddImportedProject, which appends to `list`. Most checks compare TreeSnapshot maps taken before
 * and after, so a failed, cancelled or hostile import must leave both installations exactly as
 * they were. UniqueProjectName is driven through scripted ask callbacks. ProjectImportJob is
 * checked on its own thread through Qt signals.
 */
#include "editor/import/project_import.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "editor/import/project_import_job.h"
#include "editor/model/messages.h"
#include "editor/model/project_list.h"
#include "gamedata/game_folder.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/editor/support/tree_snapshot.h"
#include "tests/support/file_size_limit.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using editor_testing::TreeSnapshot;
using testing_support::TempFolder;

// Two installations: this one, and the other one the projects come from.
class ProjectImportTest : public testing::Test {
 protected:
  // The source project has four frames with "Лес" two levels deep, one tab per level.
  ProjectImportTest() { other.AddProject("Сказка", {"Пролог", "\tВстреча", "\t\tЛес", "Глава"}); }

  // An older project: frame folders beside "Кадры.txt", subframes too.
  void AddOlderProject(const std::string& name, const std::vector<std::string>& lines) {
    // Builds the older layout: each frame's folder sits directly in the project root, beside
    // "меню" and "звуки", which must stay where they are after import.
    const std::string root = "Игры/" + name + "/";
    other.folder.WriteLines(root + "Кадры.txt", lines);
    other.folder.WriteBytes(root + "Переменные.txt", "");
    other.folder.WriteBytes(root + "меню/фон.jpg", editor_testing::JpegBytes(800, 600));
    other.folder.WriteBytes(root + "звуки/фон.mp3", "");
    for (const std::string& line : lines) {
      // Indented subframe lines get their folders at the same root level, named by FrameName.
      const std::string frame = gamedata::FrameName(line);
      other.folder.WriteText(root + frame + "/диалог.ini", "[диалог]\r\nдиалог=" + frame + "\r\n");
    }
    AppendToList(other, name);
  }
  // ASSERT is usable here because the function returns void; a failed save ends only this helper.
  static void AppendToList(const InstallationFixture& installation, const std::string& line) {
    ProjectList list = ProjectList::Load(installation.folder / "Проекты.txt");
    list.Add(line);
    ASSERT_TRUE(list.Save(installation.folder / "Проекты.txt").ok());
  }

  // `ImportProject` without windows: the copy, then the list.
  ImportResult Import(const std::string& name, const std::string& new_name,
                      const ImportProgressHandler& progress = {}) {
    // The list is touched only after a successful copy, so every failure test can expect `list` to
    // stay empty.
    ImportResult result =
        CopyProjectIn(ours.installation(), other.folder.path(), name, new_name, progress);
    if (result.status.ok()) {
      result.status = AddImportedProject(ours.installation(), list, new_name);
    }
    return result;
  }

  InstallationFixture ours;
  InstallationFixture other;
  ProjectList list;
};

// Both trees must equal the source snapshot, so the copy is exact and the source unchanged. The
// saved list file must match `list`.
TEST_F(ProjectImportTest, AProjectOfTheCurrentLayoutArrivesWhole) {
  const auto before = TreeSnapshot(other.folder / "Игры/Сказка");
  const ImportResult result = Import("Сказка", "Сказка");
  ASSERT_TRUE(result.status.ok()) << result.status.message();
  EXPECT_TRUE(result.notes.empty());
  EXPECT_EQ(result.folder, ours.folder / "Игры/Сказка");
  EXPECT_EQ(TreeSnapshot(ours.folder / "Игры/Сказка"), before);
  EXPECT_EQ(TreeSnapshot(other.folder / "Игры/Сказка"), before);
  EXPECT_EQ(list.names(), (std::vector<std::string>{"Сказка"}));
  EXPECT_EQ(ProjectList::Load(ours.folder / "Проекты.txt").names(), list.names());
}

// The date is set 400 days back so a copy stamped with the current time would fail. Owner execute
// permission must survive.
TEST_F(ProjectImportTest, CopiesKeepDatesAndThePlayerStaysRunnable) {
  other.folder.WriteBytes("Игры/Сказка/Запуск игры.exe", "#!/bin/sh\n");
  fs::permissions(other.folder / "Игры/Сказка/Запуск игры.exe", fs::perms::owner_all);
  const auto date = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(other.folder / "Игры/Сказка/Переменные.txt", date);
  ASSERT_TRUE(Import("Сказка", "Копия").status.ok());
  EXPECT_EQ(fs::last_write_time(ours.folder / "Игры/Копия/Переменные.txt"), date);
  EXPECT_NE(
      fs::status(ours.folder / "Игры/Копия/Запуск игры.exe").permissions() & fs::perms::owner_exec,
      fs::perms::none);
}

// Every frame folder, subframes included, moves under "Кадры". The source keeps its old layout.
TEST_F(ProjectImportTest, AnOlderProjectHasItsFrameAndSubframeFoldersMovedIntoKadry) {
  AddOlderProject("Старая", {"Начало", "\tПодвал", "\t\tСклеп", "Конец"});
  const ImportResult result = Import("Старая", "Старая");
  ASSERT_TRUE(result.status.ok()) << result.status.message();
  const fs::path game = ours.folder / "Игры/Старая";
  for (const char* frame : {"Начало", "Подвал", "Склеп", "Конец"}) {
    EXPECT_EQ(ours.folder.ReadText("Игры/Старая/Кадры/" + std::string(frame) + "/диалог.ini"),
              "[диалог]\r\nдиалог=" + std::string(frame) + "\r\n");
    EXPECT_FALSE(fs::exists(game / frame)) << frame;
  }
  EXPECT_TRUE(fs::exists(game / "меню/фон.jpg"));
  EXPECT_TRUE(fs::exists(game / "звуки/фон.mp3"));
  EXPECT_TRUE(fs::exists(other.folder / "Игры/Старая/Начало/диалог.ini"));
}

// Frames named like the game's own folders stay put. "меню" holds both its picture and a frame's
// dialog, and no "Кадры/Кадры" appears.
TEST_F(ProjectImportTest, AFrameNamedLikeTheGamesOwnFoldersStaysWhereItIs) {
  AddOlderProject("Старая", {"меню", "Кадры", "Звуки"});
  ASSERT_TRUE(Import("Старая", "Старая").status.ok());
  const fs::path game = ours.folder / "Игры/Старая";
  EXPECT_TRUE(fs::exists(game / "меню/фон.jpg"));
  EXPECT_TRUE(fs::exists(game / "меню/диалог.ini"));
  EXPECT_TRUE(fs::exists(game / "Кадры/диалог.ini"));
  EXPECT_FALSE(fs::exists(game / "Кадры/Кадры"));
}

// With "Глава" in both places, each copy keeps its own folder and exactly one note names the
// frame.
TEST_F(ProjectImportTest, AFrameInBothLayoutsKeepsBothAndSaysSo) {
  other.folder.WriteText("Игры/Сказка/Глава/диалог.ini", "[диалог]\r\nдиалог=рядом\r\n");
  const ImportResult result = Import("Сказка", "Сказка");
  ASSERT_TRUE(result.status.ok());
  EXPECT_EQ(ours.folder.ReadText("Игры/Сказка/Кадры/Глава/диалог.ini"),
            "[диалог]\r\nдиалог=Глава\r\n");
  EXPECT_TRUE(fs::exists(ours.folder / "Игры/Сказка/Глава/диалог.ini"));
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_NE(result.notes[0].find("«Глава»"), std::string::npos);
}

// Each line with no matching folder, including the climbing path, gets a note in list order. The
// frame list is copied unchanged.
TEST_F(ProjectImportTest, FramesThatArriveWithoutAFolderAreNamed) {
  other.folder.WriteLines("Игры/Сказка/Кадры.txt",
                          {"Пролог", "\tБез папки", "../../../../etc", "Глава"});
  const ImportResult result = Import("Сказка", "Сказка");
  ASSERT_TRUE(result.status.ok()) << result.status.message();
  ASSERT_EQ(result.notes.size(), 2u);
  EXPECT_NE(result.notes[0].find("«Без папки»"), std::string::npos) << result.notes[0];
  EXPECT_NE(result.notes[1].find("«../../../../etc»"), std::string::npos) << result.notes[1];
  // The lines stay: answers lead to frames by their place in the list.
  EXPECT_EQ(ours.folder.ReadText("Игры/Сказка/Кадры.txt"),
            other.folder.ReadText("Игры/Сказка/Кадры.txt"));
}

// One UniqueProjectName scenario; when the answers run out, the callback returns nothing.
struct NameCase {
  const char* name;
  std::vector<std::string> listed;      // this installation's list
  std::vector<std::string> answers;     // what the author types, in turn
  std::vector<std::string> proposals;   // what the prompt proposes, in turn
  std::optional<std::string> expected;  // nothing: cancelled
};

TEST(UniqueProjectName, ProposesTheNameWithSuffixUntilTheAnswerIsFree) {
  // A taken answer makes the next proposal that answer plus "_1": "Сказка_1" taken gives
  // "Сказка_1_1", and "Быль" gives "Быль_1". Refused answers such as "" or "../x" leave the
  // proposal as it was. "сказка" passes beside "Сказка", so the check is case-sensitive. A free
  // name is returned without asking.
  const NameCase cases[] = {
      {"Сказка", {"Игра"}, {}, {}, "Сказка"},
      {"Сказка", {"Сказка"}, {"Сказка_1"}, {"Сказка_1"}, "Сказка_1"},
      {"Сказка",
       {"Сказка", "Сказка_1"},
       {"Сказка_1", "Сказка_1_1"},
       {"Сказка_1", "Сказка_1_1"},
       "Сказка_1_1"},
      {"Сказка", {"Сказка_1", "Сказка"}, {"Сказка_1", "Быль"}, {"Сказка_1", "Сказка_1_1"}, "Быль"},
      {"Сказка", {"Сказка"}, {"сказка"}, {"Сказка_1"}, "сказка"},
      {"Сказка", {"Сказка"}, {"", "../x", "Новая"}, {"Сказка_1", "Сказка_1", "Сказка_1"}, "Новая"},
      {"Сказка", {"Сказка"}, {}, {"Сказка_1"}, std::nullopt},
      {"Сказка", {"Сказка", "Быль"}, {"Быль"}, {"Сказка_1", "Быль_1"}, std::nullopt},
  };
  for (const NameCase& c : cases) {
    InstallationFixture here;
    std::vector<std::string> proposals;
    std::vector<std::string> problems;
    std::size_t next = 0;
    // Records every proposal and problem the function passes. An exhausted answer list returns
    // nothing, which the function treats as cancel.
    const auto ask = [&](const std::string& proposal,
                         const std::string& problem) -> std::optional<std::string> {
      proposals.push_back(proposal);
      problems.push_back(problem);
      if (next == c.answers.size()) {
        return std::nullopt;
      }
      return c.answers[next++];
    };
    const auto result = UniqueProjectName(c.name, ProjectList(c.listed), here.installation(), ask);
    // The answer count labels which case failed.
    EXPECT_EQ(result, c.expected) << c.answers.size();
    EXPECT_EQ(proposals, c.proposals) << c.answers.size();
  }
}

// The first ask has an empty problem. A taken name adds no explanation, while a bad character and
// a character outside the encoding each get their own message.
TEST(UniqueProjectName, ARefusedAnswerIsExplainedATakenOneIsNot) {
  InstallationFixture here;
  std::vector<std::string> problems;
  std::vector<std::string> answers = {"a/b", "Игра≠1", "Сказка_1"};
  const auto result = UniqueProjectName(
      "Сказка", ProjectList({"Сказка"}), here.installation(),
      [&](const std::string&, const std::string& problem) -> std::optional<std::string> {
        problems.push_back(problem);
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
      });
  EXPECT_EQ(result, "Сказка_1");
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "");
  EXPECT_NE(problems[1].find("Имя проекта не может"), std::string::npos);
  EXPECT_EQ(problems[2], messages::kProjectNameEncoding);
}

// A folder under "Игры" with no list line still counts as taken, so "Сказка_1" is proposed and
// accepted.
TEST(UniqueProjectName, AFolderThatNoLineNamesIsTakenToo) {
  InstallationFixture here;
  here.folder.WriteBytes("Игры/Сказка/чужое.txt", "x");
  std::vector<std::string> proposals;
  const auto result = UniqueProjectName(
      "Сказка", ProjectList(), here.installation(),
      [&](const std::string& proposal, const std::string&) -> std::optional<std::string> {
        proposals.push_back(proposal);
        return proposal;
      });
  EXPECT_EQ(result, "Сказка_1");
  EXPECT_EQ(proposals, (std::vector<std::string>{"Сказка_1"}));
}

// OtherEditorDir resolves both the program file and its folder to the installation folder. Listing
// a folder that is not an installation fails.
TEST_F(ProjectImportTest, TheOtherListIsReadByItsProgramOrItsFolder) {
  fs::create_directories(other.folder / "Системная");
  other.folder.WriteBytes("editor", "program");
  EXPECT_EQ(OtherEditorDir(other.folder / "editor"), other.folder.path());
  EXPECT_EQ(OtherEditorDir(other.folder.path()), other.folder.path());
  const ImportableProjects projects = ListImportableProjects(other.folder.path());
  EXPECT_TRUE(projects.status.ok());
  EXPECT_EQ(projects.names, (std::vector<std::string>{"Сказка"}));
  EXPECT_FALSE(ListImportableProjects(ours.folder / "Игры").status.ok());
}

// Lines of a hostile "Проекты.txt": none may lead anywhere.
const std::vector<std::string> kHostileNames = {
    "..",
    ".",
    "../../x",
    "/etc",
    "",
    "Сказка/../..",
    "a\x01"
    "b",
    " Сказка",
    "Игры\\..",
};

// Each hostile line is left out with its own note. Index 6 is the control-character line, shown
// escaped. Every line is then refused both as a source and as a new name, and neither tree
// changes.
TEST_F(ProjectImportTest, HostileProjectListLinesAreLeftOutAndReachNothing) {
  for (const std::string& line : kHostileNames) {
    AppendToList(other, line);
  }
  const ImportableProjects projects = ListImportableProjects(other.folder.path());
  EXPECT_EQ(projects.names, (std::vector<std::string>{"Сказка"}));
  EXPECT_EQ(projects.skipped.size(), kHostileNames.size());
  EXPECT_NE(projects.skipped[6].find("«a\\x01b»"), std::string::npos) << projects.skipped[6];

  const auto ours_before = TreeSnapshot(ours.folder.path());
  const auto other_before = TreeSnapshot(other.folder.path());
  for (const std::string& line : kHostileNames) {
    EXPECT_FALSE(Import(line, "Новое").status.ok()) << line;
    EXPECT_FALSE(Import("Сказка", line).status.ok()) << line;
  }
  EXPECT_EQ(TreeSnapshot(ours.folder.path()), ours_before);
  EXPECT_EQ(TreeSnapshot(other.folder.path()), other_before);
  EXPECT_TRUE(list.names().empty());
}

// The frame list mixes climbing paths, absolute paths, blank and control lines, plus two directory
// links to an outside folder. The import must succeed, skip all of them, and leave the outside and
// source trees as they were.
TEST_F(ProjectImportTest, HostileFrameListLinesTouchNothingOutsideTheNewProject) {
  TempFolder outside;
  outside.WriteBytes("жертва/важное.txt", "не трогать");
  outside.WriteBytes("жертва/вложено/ещё.txt", "тоже");
  const std::string victim = (outside / "жертва").string();
  const std::vector<std::string> lines = {"..",
                                          "../..",
                                          "../../Игры",
                                          "\t..",
                                          victim,
                                          "/etc",
                                          "",
                                          "\t",
                                          "a\x01"
                                          "b",
                                          "Кадры/../..",
                                          "ссылка",
                                          "\tСсылка в кадрах",
                                          "Пролог"};
  other.folder.WriteLines("Игры/Сказка/Кадры.txt", lines);
  fs::create_directory_symlink(outside / "жертва", other.folder / "Игры/Сказка/ссылка");
  fs::create_directory_symlink(outside / "жертва",
                               other.folder / "Игры/Сказка/Кадры/Ссылка в кадрах");
  other.folder.WriteText("Игры/Сказка/Пролог/диалог.ini", "рядом");  // both layouts

  const auto outside_before = TreeSnapshot(outside.path());
  const auto other_before = TreeSnapshot(other.folder.path());
  const ImportResult result = Import("Сказка", "Сказка");
  ASSERT_TRUE(result.status.ok()) << result.status.message();
  EXPECT_EQ(TreeSnapshot(outside.path()), outside_before);
  EXPECT_EQ(TreeSnapshot(other.folder.path()), other_before);

  // No copied entry may carry the snapshot's "<link" marker or the outside file's text.
  const auto copied = TreeSnapshot(ours.folder / "Игры/Сказка");
  for (const auto& [path, content] : copied) {
    EXPECT_EQ(content.find("<link"), std::string::npos) << path;
    EXPECT_NE(content, "не трогать") << path;
  }
  EXPECT_FALSE(fs::exists(ours.folder / "Игры/Сказка/ссылка"));
  EXPECT_TRUE(fs::exists(ours.folder / "Игры/Сказка/Кадры/Пролог/диалог.ini"));
  EXPECT_FALSE(fs::exists(ours.folder / "etc"));
  // Every line that is no folder name, each link, the two frames whose
  // folder was a link and the frame in both layouts are named.
  EXPECT_EQ(result.notes.size(), 10u + 2u + 2u + 1u);
  // Nothing appeared beside the new project but its folder.
  std::vector<std::string> games;
  // Only the fixture's ".keep" and the new project may sit in "Игры", so no stray or temporary
  // folder is left.
  for (const auto& entry : fs::directory_iterator(ours.folder / "Игры")) {
    games.push_back(entry.path().filename().string());
  }
  std::sort(games.begin(), games.end());
  EXPECT_EQ(games, (std::vector<std::string>{".keep", "Сказка"}));
}

// A file link to an outside file is not copied at all, not even as a dangling link (checked with
// symlink_status). One note names it.
TEST_F(ProjectImportTest, ALinkToAFileOutsideIsCopiedAsNothing) {
  TempFolder outside;
  outside.WriteBytes("секрет.txt", "секрет");
  fs::create_directories(other.folder / "Игры/Сказка/меню");
  fs::create_symlink(outside / "секрет.txt", other.folder / "Игры/Сказка/меню/фон.jpg");
  const ImportResult result = Import("Сказка", "Сказка");
  ASSERT_TRUE(result.status.ok());
  EXPECT_FALSE(fs::exists(fs::symlink_status(ours.folder / "Игры/Сказка/меню/фон.jpg")));
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_NE(result.notes[0].find("фон.jpg"), std::string::npos);
}

// A project folder that is itself a link is refused, with its name in the message, and nothing is
// created.
TEST_F(ProjectImportTest, AProjectFolderThatIsALinkIsRefused) {
  TempFolder outside;
  outside.WriteBytes("Кадры.txt", "");
  fs::create_directory_symlink(outside.path(), other.folder / "Игры/Ссылка");
  AppendToList(other, "Ссылка");
  const ImportResult result = Import("Ссылка", "Ссылка");
  EXPECT_FALSE(result.status.ok());
  EXPECT_NE(result.status.message().find("Ссылка"), std::string::npos);
  EXPECT_FALSE(fs::exists(ours.folder / "Игры/Ссылка"));
}

// The whole of this installation's games folder and list.
class NoTrace {
 public:
  // Snapshots the whole installation root, list file included, so Holds detects any change
  // anywhere.
  explicit NoTrace(const InstallationFixture& installation)
      : root_(installation.folder.path()), before_(TreeSnapshot(root_)) {}
  bool Holds() const { return TreeSnapshot(root_) == before_; }

 private:
  fs::path root_;
  std::map<std::string, std::string> before_;
};

// The root link would add a note, but a failed import returns none. Removing a file once the first
// file is done makes the copy fail partway, and the message must give the relative path and the
// system's reason.
TEST_F(ProjectImportTest, AFailureHalfwayLeavesNoTraceAndSaysWhereAndWhy) {
  fs::create_symlink("Кадры.txt", other.folder / "Игры/Сказка/ссылка");  // would be a note
  const NoTrace trace(ours);
  const fs::path doomed = other.folder / "Игры/Сказка/Кадры/Глава/фон.jpg";
  const ImportResult result = Import("Сказка", "Сказка", [&](const ImportProgress& progress) {
    if (progress.files_done == 1) {
      fs::remove(doomed);  // vanishes while the copy runs
    }
    return true;
  });
  ASSERT_FALSE(result.status.ok());
  EXPECT_NE(result.status.message().find("Глава/фон.jpg"), std::string::npos)
      << result.status.message();
  EXPECT_NE(result.status.message().find("No such file"), std::string::npos);
  EXPECT_TRUE(result.notes.empty());
  EXPECT_TRUE(trace.Holds());
  EXPECT_TRUE(list.names().empty());
}

// The size limit is scoped inside the lambda so it is lifted before the checks. The 3 MiB file
// passes 1 MiB, and the message names the file and the system's "too large" reason.
TEST_F(ProjectImportTest, AFullDiskIsReportedWithPathAndReasonAndLeavesNoTrace) {
  other.folder.WriteBytes("Игры/Сказка/Кадры/Глава/фон.mp3", std::string(3 << 20, 'm'));
  const NoTrace trace(ours);
  const ImportResult result = [&] {
    const testing_support::FileSizeLimit full_disk(1 << 20);
    return Import("Сказка", "Сказка");
  }();
  ASSERT_FALSE(result.status.ok());
  EXPECT_NE(result.status.message().find("фон.mp3"), std::string::npos) << result.status.message();
  EXPECT_NE(result.status.message().find("large"), std::string::npos) << result.status.message();
  EXPECT_TRUE(trace.Holds());
  EXPECT_TRUE(list.names().empty());
}

// A handler returning false cancels. Here that happens at the first report with three files done.
TEST_F(ProjectImportTest, ACancelledImportLeavesNoTrace) {
  const NoTrace trace(ours);
  const ImportResult result =
      Import("Сказка", "Сказка", [](const ImportProgress& p) { return p.files_done < 3; });
  EXPECT_FALSE(result.status.ok());
  EXPECT_TRUE(trace.Holds());
}

// A source without a frame list is refused with "Кадры.txt" in the message, and nothing is
// created.
TEST_F(ProjectImportTest, AProjectWithoutAFrameListIsNotImported) {
  fs::remove(other.folder / "Игры/Сказка/Кадры.txt");
  const NoTrace trace(ours);
  const ImportResult result = Import("Сказка", "Сказка");
  EXPECT_FALSE(result.status.ok());
  EXPECT_NE(result.status.message().find("Кадры.txt"), std::string::npos);
  EXPECT_TRUE(trace.Holds());
}

// The existing folder blocks the import: its file is kept and nothing is copied into it.
TEST_F(ProjectImportTest, AnExistingFolderIsNeverReplaced) {
  ours.folder.WriteBytes("Игры/Сказка/своё.txt", "моё");
  const ImportResult result = Import("Сказка", "Сказка");
  EXPECT_FALSE(result.status.ok());
  EXPECT_EQ(ours.folder.ReadBytes("Игры/Сказка/своё.txt"), "моё");
  EXPECT_FALSE(fs::exists(ours.folder / "Игры/Сказка/Кадры.txt"));
}

// A folder in place of the list file makes saving fail, and the finished copy is removed again.
TEST_F(ProjectImportTest, AListThatCannotBeWrittenTakesTheCopyBack) {
  fs::remove(ours.folder / "Проекты.txt");
  fs::create_directory(ours.folder / "Проекты.txt");  // no file can replace it
  const ImportResult result = Import("Сказка", "Сказка");
  EXPECT_FALSE(result.status.ok());
  EXPECT_FALSE(fs::exists(ours.folder / "Игры/Сказка"));
  EXPECT_TRUE(list.names().empty());
}

// The final report equals the totals, which count every regular file in the source. The first
// report has zero files done, and the 1 MB file adds reports while it copies.
TEST_F(ProjectImportTest, ProgressCountsEveryFileAndByte) {
  other.folder.WriteBytes("Игры/Сказка/звуки/большой.mp3", std::string(1'000'000, 'x'));
  std::vector<ImportProgress> seen;
  ASSERT_TRUE(Import("Сказка", "Сказка", [&](const ImportProgress& p) {
                seen.push_back(p);
                return true;
              }).status.ok());
  ASSERT_FALSE(seen.empty());
  const ImportProgress& last = seen.back();
  EXPECT_EQ(last.files_done, last.files_total);
  EXPECT_EQ(last.bytes_done, last.bytes_total);
  EXPECT_GT(last.bytes_total, 1'000'000);
  std::int64_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(other.folder / "Игры/Сказка")) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  EXPECT_EQ(last.files_total, files);
  EXPECT_EQ(seen.front().files_done, 0);
  EXPECT_GT(seen.size(), 4u);  // the big file reports on its way
}

// The target installation lies inside the project being copied. The import is refused, and the
// inner "Игры" stays empty.
TEST_F(ProjectImportTest, ImportingIntoItsOwnFolderIsRefused) {
  // This installation lies inside the project that would be copied.
  InstallationFixture host;
  host.AddProject("Всё", {"Кадр"});
  const Installation inner(host.folder / "Игры/Всё/внутри");
  fs::create_directories(inner.root() / "Игры");
  const ImportResult result =
      CopyProjectIn(inner, host.folder.path(), "Всё", "Всё", ImportProgressHandler());
  EXPECT_FALSE(result.status.ok());
  EXPECT_TRUE(fs::is_empty(inner.root() / "Игры"));
}

// The job reports through the event loop of the thread that started it.
void EnsureEventLoop() {
  // QCoreApplication keeps using argc and argv, so they are static and outlive it. The static
  // application is made once and then reused by later tests.
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "editor_document_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
  }
}

// A second Start is refused while the first runs. The finished signal carries the result and the
// new name. Reaching "Кадры/Лес" shows that nested frames arrived.
TEST_F(ProjectImportTest, TheJobCopiesOffTheCallingThreadAndReportsBack) {
  EnsureEventLoop();
  ProjectImportJob job;
  QSignalSpy progressed(&job, &ProjectImportJob::progressed);
  QSignalSpy finished(&job, &ProjectImportJob::finished);
  ASSERT_TRUE(job.Start(ours.installation(), other.folder.path(), "Сказка", "Копия"));
  EXPECT_FALSE(job.Start(ours.installation(), other.folder.path(), "Сказка", "Ещё"));
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_FALSE(job.running());
  ASSERT_GE(progressed.count(), 1);
  // The last report before the end is the whole copy.
  const auto last = progressed.back().at(0).value<ImportProgress>();
  EXPECT_EQ(last.files_done, last.files_total);
  EXPECT_EQ(last.bytes_done, last.bytes_total);
  EXPECT_GT(last.files_total, 5);
  const auto result = finished.at(0).at(0).value<ImportResult>();
  EXPECT_TRUE(result.status.ok()) << result.status.message();
  EXPECT_EQ(finished.at(0).at(1).value<std::string>(), "Копия");
  EXPECT_TRUE(fs::exists(ours.folder / "Игры/Копия/Кадры/Лес/диалог.ini"));
}

// The 20 MB file keeps the copy running when the job goes out of scope. Destruction must then
// leave no "Копия" and nothing else beside ".keep".
TEST_F(ProjectImportTest, AJobDestroyedMidwayCleansUp) {
  other.folder.WriteBytes("Игры/Сказка/звуки/большой.mp3", std::string(20'000'000, 'x'));
  {
    ProjectImportJob job;
    ASSERT_TRUE(job.Start(ours.installation(), other.folder.path(), "Сказка", "Копия"));
  }
  EXPECT_FALSE(fs::exists(ours.folder / "Игры/Копия"));
  std::vector<std::string> games;
  for (const auto& entry : fs::directory_iterator(ours.folder / "Игры")) {
    games.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(games, (std::vector<std::string>{".keep"}));
}

}  // namespace
}  // namespace editor
