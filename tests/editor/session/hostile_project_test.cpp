// A project is a folder anyone can send: the editor reads and writes nothing
// outside it, waits on no pipe, and never writes back a list it did not read.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "editor/model/random_list.h"
#include "editor/session/frame_tree_editor.h"
#include "editor/session/workspace.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/editor/support/tree_snapshot.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using gamedata::Status;

class HostileProjectTest : public testing::Test {
 protected:
  HostileProjectTest() { fixture.AddProject("Посылка", {"Начало", "Река"}); }

  fs::path Project(const std::string& relative = "") const {
    return fixture.folder / ("Игры/Посылка/" + relative);
  }
  // Every tree command, each refused with `refusal` and changing nothing.
  void ExpectTreeEditsRefused(Workspace& workspace, const std::string& refusal) {
    const auto files = editor_testing::TreeSnapshot(Project());
    FrameTreeEditor editor(workspace);
    workspace.SelectFrame(0);
    EXPECT_EQ(editor.NewFrame("Новый").message(), refusal);
    EXPECT_EQ(editor.NewSubframe("Новый").message(), refusal);
    EXPECT_EQ(editor.RenameSelected("Другое").message(), refusal);
    EXPECT_EQ(editor.DeleteSelected().status().message(), refusal);
    EXPECT_EQ(workspace.SaveFrameList().message(), refusal);
    EXPECT_EQ(editor_testing::TreeSnapshot(Project()), files);
  }

  InstallationFixture fixture;
  testing_support::TempFolder outside;
};

TEST_F(HostileProjectTest, AFrameListReadPartlyRefusesTreeEditsAndKeepsItsTail) {
  fixture.folder.WriteBytes("Игры/Посылка/Кадры.txt", "Начало\r\n\t\tГлубоко\r\nРека\r\n");
  Workspace workspace(fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Посылка").ok());
  const Status& reading = workspace.project().tree_reading();
  ASSERT_FALSE(reading.ok());
  EXPECT_EQ(workspace.project().tree().size(), 1);
  ExpectTreeEditsRefused(workspace, TreeEditRefusal(workspace.project()).message());
  EXPECT_NE(TreeEditRefusal(workspace.project()).message().find(reading.message()),
            std::string::npos);
}

TEST_F(HostileProjectTest, AFrameListThatCannotBeReadSaysWhyAndRefusesTreeEdits) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"over the size limit",
       [](const fs::path& list) { fs::resize_file(list, (std::uintmax_t{17} << 20)); },
       "больше 16 МБ"},
      {"a pipe",
       [](const fs::path& list) {
         fs::remove(list);
         ASSERT_EQ(::mkfifo(list.c_str(), 0644), 0);
       },
       "не обычный файл"},
      {"a link out of the project",
       [this](const fs::path& list) {
         outside.WriteBytes("Кадры.txt", "Чужой\r\n");
         fs::remove(list);
         fs::create_symlink(outside / "Кадры.txt", list);
       },
       "не обычный файл"},
      {"a folder",
       [](const fs::path& list) {
         fs::remove(list);
         fs::create_directory(list);
       },
       "не обычный файл"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Project("Кадры.txt"));
    fixture.folder.WriteBytes("Игры/Посылка/Кадры.txt", "Начало\r\nРека\r\n");
    c.make(Project("Кадры.txt"));
    Workspace workspace(fixture.installation());
    ASSERT_TRUE(workspace.OpenProject("Посылка").ok());
    const Status& reading = workspace.project().tree_reading();
    EXPECT_NE(reading.message().find(c.why), std::string::npos) << reading.message();
    EXPECT_TRUE(workspace.project().tree().empty());
    ExpectTreeEditsRefused(workspace, TreeEditRefusal(workspace.project()).message());
  }
  EXPECT_EQ(outside.ReadBytes("Кадры.txt"), "Чужой\r\n");
}

TEST_F(HostileProjectTest, AFrameFolderLinkedOutOfTheProjectIsNeitherReadNorWritten) {
  outside.WriteText("чужая/диалог.ini", "[диалог]\r\nдиалог=секрет\r\n");
  fs::remove_all(Project("Кадры/Река"));
  fs::create_directory_symlink(outside / "чужая", Project("Кадры/Река"));
  Workspace workspace(fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Посылка").ok());
  EXPECT_FALSE(workspace.project().FrameFolder(1));
  const auto why = workspace.project().FrameUnusable(1);
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("за пределы проекта"), std::string::npos);
  EXPECT_FALSE(workspace.project().FrameUnusable(0));
  workspace.SelectFrame(1);
  EXPECT_FALSE(SelectedFrame(workspace));
  EXPECT_TRUE(workspace.DescribeSelectedFrame().record.message.empty());

  // Renaming another frame rewrites random lists of the other frames only.
  FrameTreeEditor editor(workspace);
  workspace.SelectFrame(0);
  ASSERT_TRUE(editor.RenameSelected("Старт").ok());
  EXPECT_EQ(outside.ReadText("чужая/диалог.ini"), "[диалог]\r\nдиалог=секрет\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside / "чужая"), fs::directory_iterator()), 1);
}

TEST_F(HostileProjectTest, AFramesFolderLinkedOutTakesNoNewFrame) {
  fs::rename(Project("Кадры"), outside / "Кадры");
  fs::create_directory_symlink(outside / "Кадры", Project("Кадры"));
  const auto before = editor_testing::TreeSnapshot(outside.path());
  Workspace workspace(fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Посылка").ok());
  FrameTreeEditor editor(workspace);
  const Status refused = editor.NewFrame("Новый");
  EXPECT_NE(refused.message().find("за пределы проекта"), std::string::npos) << refused.message();
  workspace.SelectFrame(0);
  EXPECT_FALSE(editor.RenameSelected("Другое").ok());
  EXPECT_EQ(editor_testing::TreeSnapshot(outside.path()), before);
  EXPECT_EQ(fixture.folder.ReadText("Игры/Посылка/Кадры.txt"), "Начало\r\nРека\r\n");
}

TEST_F(HostileProjectTest, FrameFilesThatArePipesOrLinksOutAreNotRead) {
  fs::remove(Project("Кадры/Начало/диалог.ini"));
  ASSERT_EQ(::mkfifo(Project("Кадры/Начало/диалог.ini").c_str(), 0644), 0);
  outside.WriteText("диалог.ini", "[диалог]\r\nдиалог=секрет\r\n");
  fs::remove(Project("Кадры/Река/диалог.ini"));
  fs::create_symlink(outside / "диалог.ini", Project("Кадры/Река/диалог.ini"));
  Workspace workspace(fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Посылка").ok());
  for (int frame : {0, 1}) {
    workspace.SelectFrame(frame);
    EXPECT_TRUE(workspace.DescribeSelectedFrame().record.message.empty()) << frame;
  }
}

TEST_F(HostileProjectTest, ALineThatIsNoPlainNameIsMarkedUnusable) {
  fixture.folder.WriteBytes("Игры/Посылка/Кадры.txt", "Начало\r\n../../../x\r\n");
  Workspace workspace(fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Посылка").ok());
  const auto why = workspace.project().FrameUnusable(1);
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("../../../x"), std::string::npos);
  EXPECT_NE(why->find("не может быть именем папки"), std::string::npos);
}

TEST_F(HostileProjectTest, ARandomListLinkedOutOrAPipeIsNotRead) {
  outside.WriteBytes("passwd", "root:x:0:0\r\n");
  fs::create_symlink(outside / "passwd", Project("Кадры/Начало/Рандом_Ответ 1.txt"));
  ASSERT_EQ(::mkfifo(Project("Кадры/Начало/Рандом_Ответ 2.txt").c_str(), 0644), 0);
  fixture.folder.WriteText("Игры/Посылка/Кадры/Начало/Рандом_Ответ 3.txt", "Река\r\n");
  Workspace workspace(fixture.installation());
  ASSERT_TRUE(workspace.OpenProject("Посылка").ok());
  EXPECT_TRUE(LoadRandomList(workspace.project(), 0, "Ответ 1").empty());
  EXPECT_TRUE(LoadRandomList(workspace.project(), 0, "Ответ 2").empty());
  EXPECT_EQ(LoadRandomList(workspace.project(), 0, "Ответ 3"), (std::vector<std::string>{"Река"}));
}

}  // namespace
}  // namespace editor
