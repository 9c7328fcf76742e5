/*
 * Checks the project list file and the creation and deletion of game projects. The list reads any
 * of the three line endings and always writes CR LF. CreateProject lays out a new game from the
 * installation's templates and records its name. It fails as a whole, changing no folder and no
 * list, when a template is missing or the name is refused. DeleteProject removes the chosen row's
 * game folder and line, refuses rows outside the list and the open project, and reaches nothing
 * outside the games folder whatever a line says.
 */
#include "editor/model/project_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/model/messages.h"
#include "tests/editor/support/installation_fixture.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;

TEST(ProjectList, ReadsCrLfCrAndLfLineEnds) {
  InstallationFixture fixture;
  // The last name has no line end and is still read.
  fixture.folder.WriteText("Проекты.txt", "Первый\r\nВторой\rТретий\nЧетвёртый");
  const ProjectList list = ProjectList::Load(fixture.folder / "Проекты.txt");
  EXPECT_EQ(list.names(), (std::vector<std::string>{"Первый", "Второй", "Третий", "Четвёртый"}));
}

TEST(ProjectList, MissingFileIsAnEmptyList) {
  InstallationFixture fixture;
  fs::remove(fixture.folder / "Проекты.txt");
  // A missing file is not an error: the list is simply empty.
  EXPECT_EQ(ProjectList::Load(fixture.folder / "Проекты.txt").size(), 0);
}

TEST(ProjectList, WritesEveryNameWithCrLf) {
  InstallationFixture fixture;
  const ProjectList list({"Игра", "Вторая"});
  ASSERT_TRUE(list.Save(fixture.folder / "Проекты.txt").ok());
  EXPECT_EQ(fixture.folder.ReadText("Проекты.txt"), "Игра\r\nВторая\r\n");
}

TEST(ProjectList, MoveTakesThePlaceOfTheTarget) {
  ProjectList list({"a", "b", "c", "d"});
  // Move takes the item out and inserts it at the target index: removing "a" from {a, b, c, d}
  // leaves {b, c, d}, and inserting at 2 gives {b, c, a, d}.
  list.Move(0, 2);
  EXPECT_EQ(list.names(), (std::vector<std::string>{"b", "c", "a", "d"}));
  // Row 1 now holds "c"; a target past the end appends it.
  list.Move(1, 99);  // below the last item: to the end
  EXPECT_EQ(list.names(), (std::vector<std::string>{"b", "a", "d", "c"}));
}

TEST(CreateProject, LaysOutEveryFileOfANewGame) {
  InstallationFixture fixture;
  ProjectList list;
  // The new name goes into the list object and is also saved to Проекты.txt.
  ASSERT_TRUE(CreateProject(fixture.installation(), list, "Сказка").ok());
  EXPECT_EQ(list.names(), (std::vector<std::string>{"Сказка"}));
  EXPECT_EQ(fixture.folder.ReadText("Проекты.txt"), "Сказка\r\n");
  const fs::path game = fixture.folder / "Игры/Сказка";
  // These files are all created empty.
  for (const char* file :
       {"Кадры.txt", "Переменные.txt", "звуки/фон.mp3", "звуки/выбор меню.mp3",
        "звуки/нажатие меню.mp3", "звуки/выбор диалога.mp3", "звуки/нажатие диалога.mp3"}) {
    ASSERT_TRUE(fs::is_regular_file(game / file)) << file;
    EXPECT_EQ(fs::file_size(game / file), 0u) << file;
  }
  // Each menu picture is a byte copy of the installation's template of the same name.
  for (const char* picture :
       {"выход", "загрузить", "сохранить", "новая игра", "фон", "продолжить"}) {
    const std::string name = std::string("меню/") + picture + ".jpg";
    EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/" + name),
              fixture.folder.ReadBytes(std::string("Изображения/") + picture + ".jpg"))
        << name;
  }
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Запуск игры.exe"),
            fixture.folder.ReadBytes("Системная/исполнительный.exe"));
  // The game's player is a copy of the installation's, with the owner's execute bit set.
  EXPECT_TRUE((fs::status(game / "Запуск игры.exe").permissions() & fs::perms::owner_exec) !=
              fs::perms::none);
  // No frames folder, settings file or library is created at this point.
  EXPECT_FALSE(fs::exists(game / "Кадры"));
  EXPECT_FALSE(fs::exists(game / "Настройки.ini"));
  EXPECT_FALSE(fs::exists(game / "bass.dll"));
}

TEST(CreateProject, AMissingTemplateLeavesNoTrace) {
  InstallationFixture fixture;
  // With one template removed, creation fails partway.
  fs::remove(fixture.folder / "Изображения/сохранить.jpg");
  ProjectList list({"Старый"});
  ASSERT_TRUE(list.Save(fixture.folder / "Проекты.txt").ok());
  const gamedata::Status status = CreateProject(fixture.installation(), list, "Новый");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find("сохранить.jpg"), std::string::npos) << status.message();
  // Nothing is left behind: there is no game folder, and the list keeps only "Старый" both in
  // memory and on disk.
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Новый"));
  EXPECT_EQ(list.names(), (std::vector<std::string>{"Старый"}));
  EXPECT_EQ(fixture.folder.ReadText("Проекты.txt"), "Старый\r\n");
}

struct RefusedName {
  const char* name;
  std::string_view message;
};

void PrintTo(const RefusedName& value, std::ostream* out) {
  *out << value.name;
}

class RefusedProjectName : public testing::TestWithParam<RefusedName> {};

TEST_P(RefusedProjectName, CreatesNothing) {
  InstallationFixture fixture;
  ProjectList list({"Есть"});
  const gamedata::Status status = CreateProject(fixture.installation(), list, GetParam().name);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(), GetParam().message);
  EXPECT_EQ(list.size(), 1);
  std::vector<fs::path> games;
  for (const auto& entry : fs::directory_iterator(fixture.folder / "Игры")) {
    games.push_back(entry.path().filename());
  }
  // Only the fixture's .keep remains in the games folder, and the missing "x" shows that "../x"
  // reached nothing above it.
  EXPECT_EQ(games, (std::vector<fs::path>{".keep"}));
  EXPECT_FALSE(fs::exists(fixture.folder / "x"));
}

// Empty, existing, dot and path-like names and names with a tab or blank at an end each get their
// own message. Names with characters Windows-1251 lacks, such as "≠" or "Ә", get the encoding
// message.
INSTANTIATE_TEST_SUITE_P(Names, RefusedProjectName,
                         testing::Values(RefusedName{"", messages::kNoProjectName},
                                         RefusedName{"Есть", messages::kProjectExists},
                                         RefusedName{".", messages::kBadProjectName},
                                         RefusedName{"..", messages::kBadProjectName},
                                         RefusedName{"../x", messages::kBadProjectName},
                                         RefusedName{"a/b", messages::kBadProjectName},
                                         RefusedName{"a\\b", messages::kBadProjectName},
                                         RefusedName{"\tтаб", messages::kBadProjectName},
                                         RefusedName{" пробел", messages::kBadProjectName},
                                         RefusedName{"пробел ", messages::kBadProjectName},
                                         RefusedName{"Игра≠1", messages::kProjectNameEncoding},
                                         RefusedName{"Әже", messages::kProjectNameEncoding}));

TEST(CreateProject, NamesDifferingInCaseAreBothAccepted) {
  InstallationFixture fixture;
  ProjectList list;
  ASSERT_TRUE(CreateProject(fixture.installation(), list, "Игра").ok());
  // The check for an existing name is case-sensitive, so both names are accepted.
  ASSERT_TRUE(CreateProject(fixture.installation(), list, "игра").ok());
  EXPECT_EQ(list.size(), 2);
}

TEST(DeleteProject, RemovesFolderAndLine) {
  InstallationFixture fixture;
  fixture.AddProject("Первый", {"Кадр"});
  fixture.AddProject("Второй", {"Кадр"});
  ProjectList list = ProjectList::Load(fixture.folder / "Проекты.txt");
  // The last argument is the open project's name; here it is empty, so no project counts as open.
  ASSERT_TRUE(DeleteProject(fixture.installation(), list, 0, "").ok());
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Первый"));
  EXPECT_TRUE(fs::exists(fixture.folder / "Игры/Второй"));
  EXPECT_EQ(fixture.folder.ReadText("Проекты.txt"), "Второй\r\n");
  ASSERT_TRUE(DeleteProject(fixture.installation(), list, 0, "").ok());
  // Deleting the last project leaves an empty list file rather than removing the file.
  EXPECT_EQ(fixture.folder.ReadBytes("Проекты.txt"), "");
}

TEST(DeleteProject, ARowPastTheListIsNoChoice) {
  InstallationFixture fixture;
  fixture.AddProject("Единственный", {"Кадр"});
  ProjectList list = ProjectList::Load(fixture.folder / "Проекты.txt");
  for (const int row : {-1, 1}) {
    // Rows -1 and 1 both lie outside a one-row list.
    EXPECT_EQ(DeleteProject(fixture.installation(), list, row, "").message(),
              messages::kChooseProjectToDelete);
  }
  EXPECT_EQ(list.size(), 1);
  EXPECT_TRUE(fs::exists(fixture.folder / "Игры/Единственный"));
}

TEST(ProjectList, RemovingARowPastTheListChangesNothing) {
  ProjectList list({"a", "b"});
  // RemoveAt ignores indices past either end.
  list.RemoveAt(2);
  list.RemoveAt(-1);
  EXPECT_EQ(list.names(), (std::vector<std::string>{"a", "b"}));
  list.RemoveAt(1);
  EXPECT_EQ(list.names(), (std::vector<std::string>{"a"}));
}

TEST(DeleteProject, TheOpenProjectIsRefused) {
  InstallationFixture fixture;
  fixture.AddProject("Открытый", {"Кадр"});
  ProjectList list = ProjectList::Load(fixture.folder / "Проекты.txt");
  const gamedata::Status status = DeleteProject(fixture.installation(), list, 0, "Открытый");
  // The open project keeps both its folder and its row.
  EXPECT_EQ(status.message(), messages::kProjectIsOpen);
  EXPECT_TRUE(fs::exists(fixture.folder / "Игры/Открытый/Кадры.txt"));
  EXPECT_EQ(list.size(), 1);
}

TEST(DeleteProject, CraftedLinesDeleteNothingOutsideTheGamesFolder) {
  InstallationFixture fixture;
  fixture.folder.WriteBytes("x/keep.txt", "keep");
  fixture.folder.WriteBytes("Игры/keep.txt", "keep");
  // The lines "../x", "", ".." and "." name places outside the games folder or the folder itself;
  // each deletion still succeeds and removes its row.
  fixture.folder.WriteText("Проекты.txt", "../x\r\n\r\n..\r\n.\r\n");
  ProjectList list = ProjectList::Load(fixture.folder / "Проекты.txt");
  ASSERT_EQ(list.size(), 4);
  while (list.size() > 0) {
    const gamedata::Status deleted = DeleteProject(fixture.installation(), list, 0, "");
    ASSERT_TRUE(deleted.ok()) << deleted.message();
  }
  EXPECT_EQ(fixture.folder.ReadBytes("x/keep.txt"), "keep");
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/keep.txt"), "keep");
  // The installation's own files survive, so ".", "" and ".." deleted neither the games folder nor
  // the root.
  EXPECT_TRUE(fs::exists(fixture.folder / "Системная/0.txt"));
}

}  // namespace
}  // namespace editor
